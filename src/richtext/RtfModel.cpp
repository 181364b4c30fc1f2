/*
 * Puts text into runs and joins runs and paragraphs back into plain text.
 */
#include "richtext/RtfModel.h"

std::string RtfParagraph::Text() const
{
    std::string out;
    for (const RtfRun& r : runs)
        out += r.text;
    return out;
}

void RtfParagraph::Append(const std::string& utf8, const RtfCharFormat& format)
{
    // Empty text adds no run, so a blank line stays a paragraph without runs.
    if (utf8.empty())
        return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += utf8;
    else
        runs.push_back(RtfRun{utf8, format});
}

std::string RtfDocument::PlainText() const
{
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += paragraphs[i].Text();
    }
    return out;
}
