// Help and tip pages: RTF with a Windows-1252 header, pure ASCII bytes
// (everything else escaped), balanced groups; and, where Debian's unrtf is
// installed, every word of the source comes back out of the RTF.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "InstallationFiles.h"

using namespace datatest;

namespace {

std::filesystem::path Pages() { return LayoutDir() / "HLP"; }

bool HaveUnrtf() { return std::system("unrtf --version >/dev/null 2>&1") == 0; }

std::string RunCommand(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The text of unrtf's HTML: tags dropped (line breaks kept as blanks), entities decoded to UTF-8,
// bullets dropped (the markup writes them as "- ").
std::string HtmlText(const std::string& html)
{
    static const std::map<std::string, std::string> entities = {
        {"auml", "ä"},   {"ouml", "ö"},   {"uuml", "ü"},   {"Auml", "Ä"},   {"Ouml", "Ö"},
        {"Uuml", "Ü"},   {"szlig", "ß"},  {"bdquo", "„"},  {"ldquo", "“"},  {"rdquo", "”"},
        {"ndash", "–"},  {"mdash", "—"},  {"amp", "&"},    {"lt", "<"},     {"gt", ">"},
        {"quot", "\""},  {"hellip", "…"}, {"sbquo", "‚"},  {"lsquo", "‘"},  {"rsquo", "’"},
        {"bull", " "},   {"nbsp", " "},   {"eacute", "é"}, {"acute", "´"}};
    const auto body = html.find("<body>");
    std::string out;
    for (std::size_t i = body == std::string::npos ? 0 : body; i < html.size(); ++i) {
        if (html[i] == '<') {
            // Inline tags (bold, fonts) sit inside words; line breaks do not.
            const auto end = html.find('>', i);
            if (end == std::string::npos)
                break;
            if (html.compare(i, 3, "<br") == 0)
                out += ' ';
            i = end;
        } else if (html[i] == '&') {
            const auto semi = html.find(';', i);
            const std::string name = html.substr(i + 1, semi - i - 1);
            const auto e = entities.find(name);
            out += e != entities.end() ? e->second : "&" + name + ";"; // unknown stays visible
            i = semi;
        } else {
            out += html[i];
        }
    }
    return out;
}

// The words a reader should see: markup signs removed.
std::string MarkupText(const std::string& markup)
{
    std::istringstream in(markup);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '%' || line[0] == '@')
            continue;
        for (const char* lead : {"## ", "# ", ">> ", "- "})
            if (line.rfind(lead, 0) == 0) {
                line = line.substr(std::string(lead).size());
                break;
            }
        for (auto pos = line.find("**"); pos != std::string::npos; pos = line.find("**"))
            line.erase(pos, 2);
        out += line + ' ';
    }
    return out;
}

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;)
        w.push_back(x);
    return w;
}

} // namespace

TEST(Pages, AreAsciiRtfWithWindows1252Header)
{
    for (const auto& name : RequiredPages()) {
        SCOPED_TRACE(name);
        const auto path = Pages() / name;
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string rtf = ReadFile(path);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
        EXPECT_NE(rtf.find("\\ansicpg1252"), std::string::npos);
        EXPECT_NE(rtf.find("\\fonttbl"), std::string::npos);
        // One outer group that closes at the end, with only a line end after it.
        int depth = 0;
        std::size_t closed = std::string::npos;
        for (std::size_t i = 0; i < rtf.size() && closed == std::string::npos; ++i) {
            const auto c = static_cast<unsigned char>(rtf[i]);
            if (c == '\\') {
                ++i; // an escaped brace does not open or close a group
                continue;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            if (depth == 0)
                closed = i;
        }
        ASSERT_NE(closed, std::string::npos) << "the outer group never closes";
        EXPECT_EQ(rtf.find_first_not_of("\r\n", closed + 1), std::string::npos) << "text after the outer group";
        for (std::size_t i = 0; i < rtf.size(); ++i)
            ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80) << "raw non-ASCII byte at " << i;
    }
}

TEST(Pages, ReadBackWithoutLossThroughUnrtf)
{
    if (!HaveUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    for (const auto& name : RequiredPages()) {
        SCOPED_TRACE(name);
        const std::string stem = name.substr(0, name.size() - 4);
        const std::string markup = ReadFile(SourceDir() / "data" / "help" / (stem + ".txt"));
        ASSERT_FALSE(markup.empty());
        const std::string html = RunCommand("unrtf --html '" + (Pages() / name).string() + "' 2>/dev/null");
        const auto got = Words(HtmlText(html)), want = Words(MarkupText(markup));
        std::size_t i = 0;
        while (i < got.size() && i < want.size() && got[i] == want[i])
            ++i;
        EXPECT_TRUE(i == got.size() && i == want.size())
            << "first difference at word " << i << ": read back '" << (i < got.size() ? got[i] : "<end>")
            << "', source '" << (i < want.size() ? want[i] : "<end>") << "'";
    }
}
