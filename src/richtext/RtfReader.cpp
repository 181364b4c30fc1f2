/*
 * Turns the bytes of a page into an RtfDocument, as RTF or as plain text. For RTF, Reader::Run
 * pulls tokens from RtfTokenizer; their handlers change the State on top of the group stack or add
 * text to para_. An opening brace pushes a copy of the State and a closing one pops it, so
 * formatting ends with its group. State::dest decides whether text goes to the page, the font
 * table, the colour table or nowhere. Runs copy font names and colours when they are made, so both
 * tables must come before the text that uses them.
 */
#include "richtext/RtfReader.h"

#include "core/Utf8.h"
#include "core/Win1252.h"
#include "richtext/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What a control word means to the reader. Several words may share one kind: \sect, \page and \row
// end a paragraph just as \par does.
enum class Kw {
    Rtf, Deff, Uc, U, Plain, Pard, Par, Line, Tab, Cell,
    B, I, Ul, UlNone, Strike, Hidden, Fs, Cf, F, Fcharset,
    Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa,
    FontTable, ColorTable, Red, Green, Blue, SkipDest,
    Char,  // a word that stands for one character
};

// ch has a value only for Kw::Char and stays 0 for the other kinds.
struct KwInfo {
    Kw kind;
    char32_t ch = 0;
};

// Built once, on first use. The keys are views of string literals, which live as long as the
// program; a key viewing a temporary string would dangle. A word that is not in the table has no
// effect, but text after it is still read.
const std::unordered_map<std::string_view, KwInfo>& keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t{
            {"rtf", {Kw::Rtf}}, {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}}, {"u", {Kw::U}},
            {"plain", {Kw::Plain}}, {"pard", {Kw::Pard}}, {"par", {Kw::Par}}, {"sect", {Kw::Par}},
            {"page", {Kw::Par}}, {"row", {Kw::Par}}, {"line", {Kw::Line}}, {"tab", {Kw::Tab}},
            {"cell", {Kw::Cell}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"ulnone", {Kw::UlNone}},
            {"strike", {Kw::Strike}}, {"v", {Kw::Hidden}}, {"fs", {Kw::Fs}}, {"cf", {Kw::Cf}},
            {"f", {Kw::F}}, {"fcharset", {Kw::Fcharset}}, {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}},
            {"qr", {Kw::Qr}}, {"qj", {Kw::Qj}}, {"li", {Kw::Li}}, {"ri", {Kw::Ri}}, {"fi", {Kw::Fi}},
            {"sb", {Kw::Sb}}, {"sa", {Kw::Sa}}, {"fonttbl", {Kw::FontTable}},
            {"colortbl", {Kw::ColorTable}}, {"red", {Kw::Red}}, {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"emdash", {Kw::Char, 0x2014}}, {"endash", {Kw::Char, 0x2013}},
            {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}},
            {"bullet", {Kw::Char, 0x2022}}, {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}},
            {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}},
        };
        // Every kind of underline shows as an underline here.
        for (std::string_view w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                                   "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                                   "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, KwInfo{Kw::Ul});
        // Destinations whose text is not part of the page.
        for (std::string_view w :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
              "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "fldinst",
              "xe", "tc", "txe", "rxe", "bkmkstart", "bkmkend", "listtable", "listoverridetable", "revtbl",
              "rsidtbl", "generator", "pn", "nonshppict", "shppict", "shp", "shpinst", "themedata",
              "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl", "falt", "panose",
              "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
              "category", "buptim", "creatim", "printim", "revtim", "template", "userprops", "docvar",
              "objdata", "objclass", "result", "fontemb", "fontfile", "mmathPr", "wgrffmtfilter",
              "pgdsctbl", "defchp", "defpap", "private"})
            t.emplace(w, KwInfo{Kw::SkipDest});
        return t;
    }();
    return table;
}

// Where the text of the current group goes. A destination is set on the top State only, so it ends
// with the group that named it.
enum class Dest { Text, Skip, FontTable, ColorTable };

// Everything a group inherits from the one around it and gives up again at its closing brace.
struct State {
    Dest dest = Dest::Text;
    RtfCharFormat chr;  // fontName unused: fontIndex below names the font
    // The number given by \f, or -1 for none. It is looked up in fonts_ when text arrives.
    int fontIndex = -1;
    bool hidden = false;
    RtfParaFormat para;
    int uc = 1;
};

struct FontEntry {
    std::string name;
    int charset = 0;
};

// In half points, so the largest size is 1638 points.
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680;  // 22 inches
constexpr int kSymbolCharset = 2;

// The UTF-8 form of every Windows-1252 byte.
const std::array<std::string, 256>& cp1252Table()
{
    // Converted once, so that reading a byte costs a lookup and not a conversion.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            t[b] = Cp1252ToUtf8(std::string_view(&c, 1));
        }
        return t;
    }();
    return table;
}

// Holds the state of one reading. Run moves the document out at the end, so each Reader serves a
// single call.
class Reader {
public:
    RtfDocument Run(std::string_view bytes);
    bool Cut() const { return cut_; }

private:
    State& st() { return stack_.back(); }
    void groupOpen();
    bool groupClose();  // true when the document's outermost group closed
    void controlWord(const RtfToken& t);
    void controlSymbol(char c);
    void text(std::string_view bytes);
    void byte(std::uint8_t b);
    void codePoint(char32_t c);
    void unicode(int value);
    void appendText(std::string_view utf8);
    // The run that text in the current format goes to: the paragraph's last
    // run when its format is the current one, else a new run.
    RtfRun& textRun();
    bool isCurrentFormat(const RtfCharFormat& f) const;
    void endParagraph();
    void commitFontName();
    void flushSurrogate();
    RtfCharFormat currentFormat() const;

    // Run puts one base State at the bottom and groupClose never pops it, so st() has an element
    // to return.
    std::vector<State> stack_;
    // Counts the open groups beyond kMaxDepth. While it is above 0, braces are counted and all
    // other tokens dropped.
    std::size_t overflow_ = 0;
    bool cut_ = false;
    int ucSkip_ = 0;
    // The first half of a surrogate pair that waits for its second half; 0 when there is none.
    char16_t highSurrogate_ = 0;
    std::map<int, FontEntry> fonts_;
    int deff_ = -1;
    // The number of the font table entry being read, or -1 between entries.
    int fontEntry_ = -1;
    int fontEntryCharset_ = 0;
    std::string fontName_;
    std::vector<std::optional<RtfColor>> colors_;
    RtfColor color_;
    // Tells an entry with a colour from an empty one, because black too has all three parts at 0.
    bool colorSet_ = false;
    RtfDocument doc_;
    RtfParagraph para_;
};

RtfDocument Reader::Run(std::string_view bytes)
{
    stack_.assign(1, State{});
    RtfTokenizer tok(bytes);
    for (RtfToken t = tok.Next(); t.kind != RtfToken::End; t = tok.Next()) {
        if (t.kind == RtfToken::GroupOpen) {
            groupOpen();
            continue;
        }
        if (t.kind == RtfToken::GroupClose) {
            if (groupClose())
                break;
            continue;
        }
        // Braces were handled above, so the skipping ends at the brace that matches the one where
        // it began.
        if (overflow_ > 0)
            continue;
        if (ucSkip_ > 0 && t.kind != RtfToken::Text) {
            // The fallback after \u: each escape, symbol or word counts as one character.
            --ucSkip_;
            continue;
        }
        switch (t.kind) {
        case RtfToken::ControlWord: controlWord(t); break;
        case RtfToken::ControlSymbol: controlSymbol(t.symbol); break;
        case RtfToken::HexByte: byte(t.byte); break;
        case RtfToken::Text: text(t.text); break;
        default: break;
        }
    }
    flushSurrogate();
    // Text after the last \par still makes a paragraph. Without runs there is nothing to keep, so
    // a page ending in \par gets no extra blank paragraph.
    if (!para_.runs.empty())
        doc_.paragraphs.push_back(std::move(para_));
    // \deff may stand before the font table, so its number is turned into a name only after
    // everything has been read.
    auto it = fonts_.find(deff_);
    if (it != fonts_.end())
        doc_.defaultFont = it->second.name;
    return std::move(doc_);
}

void Reader::groupOpen()
{
    ucSkip_ = 0;
    // The base State counts too: with kMaxDepth at 200, 199 groups can be open at once and the
    // 200th is the first to be skipped.
    if (overflow_ > 0 || stack_.size() >= RtfReader::kMaxDepth) {
        ++overflow_;
        cut_ = true;
        return;
    }
    stack_.push_back(stack_.back());
}

bool Reader::groupClose()
{
    ucSkip_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return false;
    }
    if (stack_.size() <= 1)
        return true;
    // Asked before the pop, while st() is still the closing group. This stores a font entry that
    // has no ';' at its end.
    if (st().dest == Dest::FontTable)
        commitFontName();
    stack_.pop_back();
    // Whatever follows the document's outermost group is not part of it.
    return stack_.size() <= 1;
}

// A font number that is not in the table leaves the name empty, which means the default font.
RtfCharFormat Reader::currentFormat() const
{
    const State& s = stack_.back();
    RtfCharFormat f = s.chr;
    auto it = fonts_.find(s.fontIndex);
    if (it != fonts_.end())
        f.fontName = it->second.name;
    return f;
}

// Must agree with what currentFormat builds. A field added to RtfCharFormat has to be compared
// here as well, or text that differs only in that field would join the wrong run.
bool Reader::isCurrentFormat(const RtfCharFormat& f) const
{
    const State& s = stack_.back();
    const RtfCharFormat& c = s.chr;
    if (f.bold != c.bold || f.italic != c.italic || f.underline != c.underline || f.strikeOut != c.strikeOut ||
        f.halfPoints != c.halfPoints || f.color != c.color)
        return false;
    auto it = fonts_.find(s.fontIndex);
    return it != fonts_.end() ? f.fontName == it->second.name : f.fontName.empty();
}

RtfRun& Reader::textRun()
{
    // Set with each stretch of text, so that a last paragraph without \par has its format too.
    para_.format = st().para;
    // Comparing in place spares building a format for every stretch of
    // text; long pages are mostly such stretches.
    if (para_.runs.empty() || !isCurrentFormat(para_.runs.back().format))
        para_.runs.push_back(RtfRun{std::string(), currentFormat()});
    return para_.runs.back();
}

void Reader::appendText(std::string_view utf8)
{
    // Hidden text and text of other destinations ends here, before textRun could open a run for
    // it.
    if (utf8.empty() || st().dest != Dest::Text || st().hidden)
        return;
    textRun().text.append(utf8);
}

void Reader::endParagraph()
{
    // An unpaired surrogate belongs to the paragraph that is ending, so it goes first.
    flushSurrogate();
    if (st().dest != Dest::Text)
        return;
    // The format in force at the paragraph mark wins over the one its text was read with.
    para_.format = st().para;
    doc_.paragraphs.push_back(std::move(para_));
    // A moved-from paragraph has unspecified contents, so the next one starts from a fresh object.
    para_ = RtfParagraph{};
}

// Reached at ';', at the next \f and at the end of a group, so it can run twice for one entry. The
// second time fontEntry_ is -1 and nothing is stored.
void Reader::commitFontName()
{
    // A full table still accepts a new definition for a number it already holds.
    if (fontEntry_ >= 0 && (fonts_.count(fontEntry_) || static_cast<int>(fonts_.size()) < RtfReader::kMaxFonts)) {
        std::string name = fontName_;
        if (name.size() > RtfReader::kMaxFontName) {
            // Cut at the start of a character, never inside one.
            std::size_t cut = RtfReader::kMaxFontName;
            // Bytes of the form 10xxxxxx continue a character. With 254 letters and a three-byte
            // character, byte 255 is such a byte, so the cut moves back to 254 and drops the whole
            // character.
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
                --cut;
            name.resize(cut);
        }
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        fonts_[fontEntry_] = FontEntry{name, fontEntryCharset_};
    }
    fontEntry_ = -1;
    fontEntryCharset_ = 0;
    fontName_.clear();
}

// A first half whose second half never came becomes U+FFFD. The handlers call this before they add
// other text, which keeps the order of characters. The field is cleared before appending, so the
// half is reported once.
void Reader::flushSurrogate()
{
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        std::string s;
        utf8::Append(s, 0xFFFD);
        appendText(s);
    }
}

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

void Reader::codePoint(char32_t c)
{
    flushSurrogate();
    if (isControl(c) && c != '\t')
        return;  // not text of a page
    if (st().dest == Dest::FontTable) {
        // A tab is the one control character that gets this far, and it is not kept in a font
        // name.
        if (isControl(c) || fontName_.size() > RtfReader::kMaxFontName)
            return;
        utf8::Append(fontName_, c);
        return;
    }
    if (st().dest != Dest::Text)
        return;
    std::string s;
    utf8::Append(s, c);
    appendText(s);
}

void Reader::unicode(int value)
{
    // Word writes code points above 32767 as negative numbers.
    int v = value < 0 ? value + 65536 : value;
    // Values still out of range end at 0, which adds no text, or at 0xFFFF.
    v = std::clamp(v, 0, 0xFFFF);
    if (v >= 0xD800 && v <= 0xDBFF) {
        flushSurrogate();
        highSurrogate_ = static_cast<char16_t>(v);
    } else if (v >= 0xDC00 && v <= 0xDFFF) {
        if (highSurrogate_ != 0) {
            char32_t c = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (v - 0xDC00);
            // Cleared before codePoint, which would otherwise flush it as an unpaired half.
            highSurrogate_ = 0;
            codePoint(c);
        } else {
            codePoint(0xFFFD);
        }
    } else if (v != 0) {
        codePoint(static_cast<char32_t>(v));
    }
    // Set in every case, even when no character was added, because the fallback follows in the
    // file all the same.
    ucSkip_ = st().uc;
}

// Takes hex escapes and the escaped backslash and braces. In the font table a ';' that arrives
// here is part of the name, while in text() it ends the entry; that is how a name containing ';'
// can be read.
void Reader::byte(std::uint8_t b)
{
    if (b < 0x20 || b == 0x7F) {
        if (b == '\t')
            codePoint('\t');
        return;
    }
    if (st().dest == Dest::FontTable) {
        flushSurrogate();
        if (fontName_.size() <= RtfReader::kMaxFontName)
            fontName_ += cp1252Table()[b];
        return;
    }
    if (st().dest != Dest::Text)
        return;
    auto it = fonts_.find(st().fontIndex);
    if (it != fonts_.end() && it->second.charset == kSymbolCharset && b == 0xB7) {
        codePoint(0x2022);  // the bullet of the Symbol font
        return;
    }
    flushSurrogate();
    appendText(cp1252Table()[b]);
}

void Reader::text(std::string_view bytes)
{
    std::size_t i = 0;
    while (ucSkip_ > 0 && i < bytes.size()) {
        --ucSkip_;
        ++i;
    }
    bytes.remove_prefix(i);
    if (bytes.empty())
        return;
    Dest d = st().dest;
    if (d == Dest::Skip)
        return;
    // Each ';' ends one entry, and an entry without colour words has no value. So "\colortbl
    // ;\red255\green0\blue0;" gives no colour at index 0 and red at index 1. Other characters are
    // ignored.
    if (d == Dest::ColorTable) {
        for (char c : bytes) {
            if (c != ';')
                continue;
            if (static_cast<int>(colors_.size()) < RtfReader::kMaxColors)
                colors_.push_back(colorSet_ ? std::optional<RtfColor>(color_) : std::nullopt);
            color_ = RtfColor{};
            colorSet_ = false;
        }
        return;
    }
    if (d == Dest::FontTable) {
        for (char c : bytes) {
            auto b = static_cast<std::uint8_t>(c);
            if (c == ';')
                commitFontName();
            else if (b >= 0x20 && b != 0x7F && fontName_.size() <= RtfReader::kMaxFontName)
                fontName_ += cp1252Table()[b];
        }
        return;
    }
    // Comes before the run is fetched below, since flushing may itself add text to the paragraph.
    flushSurrogate();
    if (st().hidden)
        return;
    auto it = fonts_.find(st().fontIndex);
    bool symbol = it != fonts_.end() && it->second.charset == kSymbolCharset;
    const auto& table = cp1252Table();
    // Straight into the run: a page is mostly plain stretches like this one.
    std::string* out = nullptr;
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            continue;
        // Fetched at the first byte that is kept, so a stretch of nothing but control bytes leaves
        // no empty run. The pointer stays valid because no run is added inside this loop.
        if (!out)
            out = &textRun().text;
        if (symbol && b == 0xB7)
            utf8::Append(*out, 0x2022);
        else if (b < 0x80)
            *out += c;
        else
            *out += table[b];
    }
}

void Reader::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': byte(static_cast<std::uint8_t>(c)); break;
    case '~': codePoint(0x00A0); break;
    case '_': codePoint(0x2011); break;
    case '-': codePoint(0x00AD); break;
    case '\n': endParagraph(); break;
    // \* marks a destination that readers may skip. The whole group is dropped here, even when its
    // word is in the keyword table.
    case '*': st().dest = Dest::Skip; break;
    default: break;  // \| \: and unknown symbols mean nothing here
    }
}

void Reader::controlWord(const RtfToken& t)
{
    auto it = keywords().find(t.name);
    if (it == keywords().end())
        return;
    State& s = st();
    // No word can bring text back inside a skipped group; only its closing brace restores the
    // outer destination.
    if (s.dest == Dest::Skip)
        return;
    const int p = t.param;
    // \b and \b1 switch bold on, \b0 switches it off; the other switches work alike.
    const bool on = !t.hasParam || p != 0;
    switch (it->second.kind) {
    case Kw::Rtf: break;
    case Kw::Deff: deff_ = p; break;
    case Kw::Uc: s.uc = std::clamp(t.hasParam ? p : 1, 0, RtfReader::kMaxUnicodeSkip); break;
    case Kw::U:
        if (t.hasParam)
            unicode(p);
        break;
    // Resets the character format only; \pard does the same for the paragraph, and neither touches
    // the other.
    case Kw::Plain:
        s.chr = RtfCharFormat{};
        s.fontIndex = -1;
        s.hidden = false;
        break;
    case Kw::Pard: s.para = RtfParaFormat{}; break;
    case Kw::Par: endParagraph(); break;
    case Kw::Line: codePoint(0x2028); break;
    case Kw::Tab:
    case Kw::Cell: codePoint('\t'); break;
    case Kw::B: s.chr.bold = on; break;
    case Kw::I: s.chr.italic = on; break;
    case Kw::Ul: s.chr.underline = on; break;
    case Kw::UlNone: s.chr.underline = false; break;
    case Kw::Strike: s.chr.strikeOut = on; break;
    case Kw::Hidden: s.hidden = on; break;
    // \fs without a number means 24 half points, that is 12 points.
    case Kw::Fs: s.chr.halfPoints = t.hasParam ? std::clamp(p, 0, kMaxHalfPoints) : 24; break;
    case Kw::Cf:
        // Index 0 and numbers outside the table give no colour, so the text takes the viewer's
        // own.
        s.chr.color = (p > 0 && p < static_cast<int>(colors_.size())) ? colors_[p] : std::nullopt;
        break;
    case Kw::F:
        // Inside the font table \f starts an entry, and the previous one is stored first;
        // elsewhere it selects a font.
        if (s.dest == Dest::FontTable) {
            commitFontName();
            fontEntry_ = p;
        } else {
            s.fontIndex = p;
        }
        break;
    case Kw::Fcharset:
        if (s.dest == Dest::FontTable)
            fontEntryCharset_ = p;
        break;
    case Kw::Ql: s.para.alignment = RtfAlignment::Left; break;
    case Kw::Qc: s.para.alignment = RtfAlignment::Center; break;
    case Kw::Qr: s.para.alignment = RtfAlignment::Right; break;
    case Kw::Qj: s.para.alignment = RtfAlignment::Justify; break;
    // Without a number the parameter is 0, so a bare \li clears the indent. Indents may be
    // negative, spacing may not.
    case Kw::Li: s.para.leftIndent = std::clamp(p, -kMaxTwips, kMaxTwips); break;
    case Kw::Ri: s.para.rightIndent = std::clamp(p, -kMaxTwips, kMaxTwips); break;
    case Kw::Fi: s.para.firstIndent = std::clamp(p, -kMaxTwips, kMaxTwips); break;
    case Kw::Sb: s.para.spaceBefore = std::clamp(p, 0, kMaxTwips); break;
    case Kw::Sa: s.para.spaceAfter = std::clamp(p, 0, kMaxTwips); break;
    case Kw::FontTable: s.dest = Dest::FontTable; break;
    case Kw::ColorTable:
        s.dest = Dest::ColorTable;
        // A further table replaces the earlier one. Runs already made hold copies of their colours
        // and keep them.
        colors_.clear();
        break;
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        if (s.dest == Dest::ColorTable) {
            auto v = static_cast<std::uint8_t>(std::clamp(p, 0, 255));
            if (it->second.kind == Kw::Red)
                color_.red = v;
            else if (it->second.kind == Kw::Green)
                color_.green = v;
            else
                color_.blue = v;
            colorSet_ = true;
        }
        break;
    case Kw::SkipDest: s.dest = Dest::Skip; break;
    case Kw::Char: codePoint(it->second.ch); break;
    }
}

// Accepts a UTF-8 byte order mark and white space before the brace.
bool startsWithRtf(std::string_view bytes)
{
    std::size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // i is at most the size here, so substr cannot throw; at the very end it gives an empty view,
    // which does not match.
    return bytes.substr(i, 5) == "{\\rtf";
}

// Makes one paragraph per line, with CR, LF and CR LF each ending a line. "a\r\n\r\nb" gives three
// paragraphs, the middle one without runs.
RtfDocument readPlainText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Decided once for the whole input, so one invalid sequence makes all of it Windows-1252.
    bool utf8 = utf8::IsValid(bytes);
    RtfDocument doc;
    std::size_t start = 0;
    auto addLine = [&](std::string_view line) {
        RtfParagraph p;
        std::string text;
        for (char c : line) {
            auto b = static_cast<std::uint8_t>(c);
            if ((b < 0x20 && b != '\t') || b == 0x7F)
                continue;
            if (utf8)
                text += c;
            else
                text += cp1252Table()[b];
        }
        p.Append(text, RtfCharFormat{});
        doc.paragraphs.push_back(std::move(p));
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            addLine(bytes.substr(start, i - start));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // The last line may lack a line end. When the input ends with one, no blank paragraph is
    // added.
    if (start < bytes.size())
        addLine(bytes.substr(start));
    return doc;
}

} // namespace

bool RtfReader::LooksLikeRtf(std::string_view bytes)
{
    return startsWithRtf(bytes);
}

RtfReadResult RtfReader::Read(std::string_view bytes)
{
    RtfReadResult r;
    r.isRtf = startsWithRtf(bytes);
    if (!r.isRtf) {
        r.document = readPlainText(bytes);
        return r;
    }
    Reader reader;
    // Drops the mark and white space before the brace. The brace is there, since startsWithRtf has
    // just matched it.
    r.document = reader.Run(bytes.substr(bytes.find('{')));
    r.cut = reader.Cut();
    return r;
}
