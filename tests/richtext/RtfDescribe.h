#pragma once
// A compact, readable picture of a document model for table-driven tests:
// paragraphs joined by " | ", each "<align>:" followed by its runs; a run
// with formats is written "(b,i,u,s,fs24,#rrggbb,f=Name)text".
#include "richtext/RtfModel.h"

#include <cstdio>
#include <string>

inline std::string DescribeFormat(const RtfCharFormat& f)
{
    std::string s;
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : ",") + part; };
    if (f.bold)
        add("b");
    if (f.italic)
        add("i");
    if (f.underline)
        add("u");
    if (f.strikeOut)
        add("s");
    if (f.halfPoints)
        add("fs" + std::to_string(f.halfPoints));
    if (f.color) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", f.color->red, f.color->green, f.color->blue);
        add(buf);
    }
    if (!f.fontName.empty())
        add("f=" + f.fontName);
    return s.empty() ? s : "(" + s + ")";
}

inline std::string DescribeParagraph(const RtfParagraph& p)
{
    static const char kAlign[] = {'L', 'C', 'R', 'J'};
    std::string s(1, kAlign[static_cast<int>(p.format.alignment)]);
    s += ':';
    for (const RtfRun& r : p.runs)
        s += DescribeFormat(r.format) + r.text;
    return s;
}

inline std::string Describe(const RtfDocument& d)
{
    std::string s;
    for (std::size_t i = 0; i < d.paragraphs.size(); ++i)
        s += (i ? " | " : "") + DescribeParagraph(d.paragraphs[i]);
    return s;
}
