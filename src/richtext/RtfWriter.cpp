/*
 * Writes an RtfDocument as RTF made of ASCII characters. WriteRtf goes through the document twice:
 * first it collects fonts and colours into tables, because these stand before the text, then it
 * writes the paragraphs with numbers that point into them. Text goes through appendText, which
 * escapes whatever RTF would take for markup or ASCII cannot hold.
 */
#include "richtext/RtfWriter.h"

#include "core/Utf8.h"
#include "core/Win1252.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace {

void appendHex(std::string& out, unsigned char b)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
}

void appendUnicodeUnit(std::string& out, unsigned unit)
{
    // Signed 16-bit, as readers expect; '?' for readers without Unicode.
    int v = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u" + std::to_string(v) + '?';
}

// fontTable: true inside the font table, where ';' ends a name.
void appendText(std::string& out, std::string_view utf8, bool fontTable = false)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = utf8::Next(utf8, i);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == ';' && fontTable) {
            // Written as \'3b, which RtfReader takes as part of the name; a bare ';' would cut the
            // name short there.
            appendHex(out, ';');
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == '\t') {
            // The space ends the control word and is consumed with it, so it does not show up as
            // text.
            out += "\\tab ";
        } else if (c == 0x2028 || c == '\n') {
            out += "\\line ";
        } else if (c == 0x00A0) {
            out += "\\~";
        } else if (c == 0x00AD) {
            out += "\\-";
        } else if (c == 0x2011) {
            out += "\\_";
        } else if (c < 0x20 || c == 0x7F) {
            // control characters have no place in a page
        } else {
            std::string one;
            utf8::Append(one, c);
            std::optional<std::string> b = Utf8ToCp1252(one);
            if (b && b->size() == 1 && static_cast<unsigned char>((*b)[0]) >= 0x80) {
                appendHex(out, static_cast<unsigned char>((*b)[0]));
            } else if (c > 0xFFFF) {
                // Splits the character into a surrogate pair. For U+1F600, v is 0xF600, which
                // gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
                char32_t v = c - 0x10000;
                appendUnicodeUnit(out, 0xD800 + (v >> 10));
                appendUnicodeUnit(out, 0xDC00 + (v & 0x3FF));
            } else {
                appendUnicodeUnit(out, c);
            }
        }
    }
}

// Table entries in order of first use, each found again in logarithmic time.
template <typename T, typename Key>
class Table {
public:
    int indexOf(const T& value, const Key& key)
    {
        // The next free index is offered; emplace ignores it when the key is known. The first
        // value gets 0, the second 1, and the first one asked for again still gets 0.
        auto [it, added] = index_.emplace(key, static_cast<int>(list_.size()));
        if (added)
            list_.push_back(value);
        return it->second;
    }
    const std::vector<T>& entries() const { return list_; }

private:
    std::vector<T> list_;
    std::map<Key, int> index_;
};

// Gives RtfColor the ordering that std::map needs. Each part has its own 8 bits, so different
// colours have different keys: 255, 128, 0 becomes 0xFF8000.
long colorKey(const RtfColor& c)
{
    return (long(c.red) << 16) | (long(c.green) << 8) | c.blue;
}

// Writes no end mark. What comes next must not be a digit, or it would be read as part of the
// value.
void appendWord(std::string& out, std::string_view word, int value)
{
    out += '\\';
    out += word;
    out += std::to_string(value);
}

} // namespace

void AppendRtfText(std::string& out, std::string_view utf8)
{
    appendText(out, utf8);
}

std::string WriteRtf(const RtfDocument& doc)
{
    // Font 0 is the default font; the others and the colours in order of use.
    Table<std::string, std::string> fonts;
    const std::string defaultFont = doc.defaultFont.empty() ? std::string(kRtfFallbackFont) : doc.defaultFont;
    // Entered before any run's font, so that it gets index 0, the number \deff0 refers to.
    fonts.indexOf(defaultFont, defaultFont);
    Table<RtfColor, long> colors;
    for (const RtfParagraph& p : doc.paragraphs) {
        for (const RtfRun& r : p.runs) {
            if (!r.format.fontName.empty())
                fonts.indexOf(r.format.fontName, r.format.fontName);
            if (r.format.color)
                colors.indexOf(*r.format.color, colorKey(*r.format.color));
        }
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts.entries().size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
        appendText(out, fonts.entries()[i], true);
        out += ";}";
    }
    // The empty first entry takes index 0, which stands for the viewer's own colour.
    out += "}\n{\\colortbl ;";
    for (const RtfColor& c : colors.entries()) {
        appendWord(out, "red", c.red);
        appendWord(out, "green", c.green);
        appendWord(out, "blue", c.blue);
        out += ';';
    }
    out += "}\n";

    for (const RtfParagraph& p : doc.paragraphs) {
        const RtfParaFormat& pf = p.format;
        // \pard resets the paragraph format, so only values that differ from the defaults need
        // writing.
        out += "\\pard";
        switch (pf.alignment) {
        case RtfAlignment::Left: break;
        case RtfAlignment::Center: out += "\\qc"; break;
        case RtfAlignment::Right: out += "\\qr"; break;
        case RtfAlignment::Justify: out += "\\qj"; break;
        }
        if (pf.leftIndent != 0)
            appendWord(out, "li", pf.leftIndent);
        if (pf.rightIndent != 0)
            appendWord(out, "ri", pf.rightIndent);
        if (pf.firstIndent != 0)
            appendWord(out, "fi", pf.firstIndent);
        if (pf.spaceBefore != 0)
            appendWord(out, "sb", pf.spaceBefore);
        if (pf.spaceAfter != 0)
            appendWord(out, "sa", pf.spaceAfter);
        for (const RtfRun& r : p.runs) {
            const RtfCharFormat& f = r.format;
            // \plain clears what the previous run set. A run without a font name therefore falls
            // back to the default font.
            out += "\\plain";
            // The first pass has entered this font already, so indexOf only looks it up; a new
            // entry now would be missing from the table written above.
            if (!f.fontName.empty())
                appendWord(out, "f", fonts.indexOf(f.fontName, f.fontName));
            if (f.halfPoints > 0)
                appendWord(out, "fs", f.halfPoints);
            // Plus 1 for the empty first entry: the first colour in the table is \cf1.
            if (f.color)
                appendWord(out, "cf", colors.indexOf(*f.color, colorKey(*f.color)) + 1);
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (f.strikeOut)
                out += "\\strike";
            // Ends the last control word. Without it, "\plain" followed by "abc" would be read as
            // one word. The reader drops just this space, so text that starts with a space keeps
            // its own.
            out += ' ';
            appendText(out, r.text);
        }
        // The last paragraph is closed as well; RtfReader adds no further paragraph after it, so
        // their number stays the same.
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}
