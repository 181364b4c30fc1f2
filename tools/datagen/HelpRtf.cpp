/*
 * Turns the line markup of a page into one RTF string in a single pass. The line loop picks a
 * statement by its prefix: plain lines pile up in para, while headings, centred lines and bullets
 * go into body as they are read. Both routes pass through Inline, which escapes the text and
 * handles the bold marks. The two lambdas share this state by reference, so pending text must be
 * flushed before anything else is written.
 */
#include "HelpRtf.h"

#include <sstream>
#include <vector>

#include "core/Win1252.h"
#include "richtext/RtfWriter.h"

namespace {

std::string Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Escapes text for RTF as the rich-text writer does; **...** toggles bold.
// Control words are always followed by a blank, which RTF swallows as their
// delimiter. Text must have a Windows-1252 form: the pages declare that code
// page and carry no \u escapes.
bool Inline(const std::string& utf8, std::string& out, std::string* error)
{
    if (!Utf8ToCp1252(utf8)) {
        *error = "character without a Windows-1252 form in: " + utf8;
        return false;
    }
    bool bold = false;
    std::size_t from = 0;
    // "a **b** c" is cut at the marks: a is escaped, bold goes on, b is escaped, bold goes off,
    // and the rest after the last mark is added below the loop.
    for (std::size_t mark = utf8.find("**"); mark != std::string::npos; mark = utf8.find("**", from)) {
        AppendRtfText(out, std::string_view(utf8).substr(from, mark - from));
        bold = !bold;
        out += bold ? "\\b " : "\\b0 ";
        from = mark + 2;
    }
    AppendRtfText(out, std::string_view(utf8).substr(from));
    if (bold) {
        *error = "unbalanced ** in: " + utf8;
        return false;
    }
    return true;
}

} // namespace

bool MarkupToRtf(const std::string& markup, std::string& rtf, std::string* error)
{
    int size = 28;
    bool centerBody = false;
    std::string body;
    std::string para; // collected plain text lines
    // Size and alignment are read here, when the paragraph is written, so a directive right after
    // text lines still applies to them. An empty para writes nothing, hence several blank lines
    // act like one.
    auto flush = [&]() -> bool {
        if (para.empty())
            return true;
        body += centerBody ? "\\pard\\qc\\sa120\\fs" : "\\pard\\ql\\sa120\\fs";
        body += std::to_string(size) + ' ';
        if (!Inline(para, body, error))
            return false;
        body += "\\par\r\n";
        para.clear();
        return true;
    };
    auto block = [&](const std::string& lead, const std::string& text, const std::string& tail) -> bool {
        if (!flush())
            return false;
        body += lead;
        if (!Inline(text, body, error))
            return false;
        body += tail;
        return true;
    };

    std::istringstream in(markup);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = Trim(raw);
        // Skipped without a flush, so a comment between two text lines does not split their
        // paragraph.
        if (!line.empty() && line[0] == '%')
            continue;
        bool ok = true;
        if (line.empty()) {
            ok = flush();
        } else if (line.rfind("@size ", 0) == 0) {
            size = std::stoi(line.substr(6));
        } else if (line.rfind("@align ", 0) == 0) {
            centerBody = Trim(line.substr(7)) == "center";
        } else if (line.rfind("## ", 0) == 0) {
            ok = block("\\pard\\ql\\sb200\\sa80\\b\\fs" + std::to_string(size + 4) + ' ', line.substr(3), "\\b0\\par\r\n");
        } else if (line.rfind("# ", 0) == 0) {
            ok = block("\\pard\\qc\\sa200\\b\\fs" + std::to_string(size + 12) + ' ', line.substr(2), "\\b0\\par\r\n");
        } else if (line.rfind(">> ", 0) == 0) {
            ok = block("\\pard\\qc\\sa120\\fs" + std::to_string(size) + ' ', line.substr(3), "\\par\r\n");
        } else if (line.rfind("- ", 0) == 0) {
            // The bullet is code 0x95 of Windows-1252, placed in the lead because Inline would
            // escape its backslash. Wrapped lines start at 400 twips, the first one 280 further
            // left at 120.
            ok = block("\\pard\\ql\\li400\\fi-280\\sa60\\fs" + std::to_string(size) + " \\'95 ", line.substr(2), "\\par\r\n");
        } else {
            if (!para.empty())
                para += ' ';
            para += line;
        }
        if (!ok)
            return false;
    }
    // The last paragraph may end with the input instead of a blank line.
    if (!flush())
        return false;

    // Assigned after the last possible failure, so the caller's string stays as it was on an
    // error.
    rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
          "{\\fonttbl{\\f0\\fnil\\fcharset0 Comic Sans MS;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
          "\\viewkind4\\uc1\\f0\r\n" +
          body + "}\r\n";
    return true;
}
