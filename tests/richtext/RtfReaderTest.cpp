/*
 * Table-driven checks that turn bytes into a document with ReadRtf and compare the result with the
 * short string from Describe. The RTF table runs twice, once against its expected strings and once
 * through WriteRtf and back, so a new row also tests the writer. Describe leaves out indents,
 * spacing and the default font, so separate tests compare those fields directly. The rest covers
 * input that isn't RTF, the nesting limit with its cut flag, and time bounds on inputs of a
 * megabyte and more.
 */
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/RtfDescribe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string rtf;
    std::string expected;  // Describe() of the document
};

// The empty entry before the first semicolon is colour 0, the automatic one, so \cf1 is red and
// \cf2 is green. Rows using \cf9 or \f7 point past these tables and expect no colour or font name.
const std::string kTables =
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Comic Sans MS;}{\\f2\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}";

// The \deff0 makes Arial the default font, yet a run that never selects a font expects none in its
// description: "x" gives L:x, while "\f0 x" gives L:(f=Arial)x.
std::string doc(const std::string& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0" + kTables + body + "}";
}

const ReadCase kCases[] = {
    {"Paragraphs", doc("Hallo\\par Welt\\par"), "L:Hallo | L:Welt"},
    {"LastParagraphWithoutPar", doc("eins\\par zwei"), "L:eins | L:zwei"},
    {"EmptyParagraphsKept", doc("a\\par\\par b\\par"), "L:a | L: | L:b"},
    {"SourceLineEndsIgnored", doc("ab\r\ncd\ne\\par"), "L:abcde"},
    {"BoldItalicUnderline", doc("a\\b b\\i c\\b0 d\\ul e\\ulnone f\\i0 g\\par"),
     "L:a(b)b(b,i)c(i)d(i,u)e(i)fg"},
    {"OtherUnderlineKinds", doc("{\\uldb a}{\\ulw b}{\\ul0 c}\\par"), "L:(u)abc"},
    {"Strike", doc("{\\strike x}\\par"), "L:(s)x"},
    {"GroupsRestoreFormat", doc("a{\\b b{\\i c}d}e\\par"), "L:a(b)b(b,i)c(b)de"},
    {"PlainResets", doc("\\b\\i\\f1\\fs30\\cf1 a\\plain b\\par"), "L:(b,i,fs30,#ff0000,f=Comic Sans MS)ab"},
    {"Alignment", doc("\\qc c\\par\\pard\\qr r\\par\\pard\\qj j\\par\\pard\\ql l\\par\\pard n\\par"),
     "C:c | R:r | J:j | L:l | L:n"},
    {"PardKeepsCharFormat", doc("\\qc\\b a\\par\\pard b\\par"), "C:(b)a | L:(b)b"},
    {"AlignmentAtParagraphEnd", doc("x\\qr\\par"), "R:x"},
    {"FontSizeHalfPoints", doc("\\fs38 gross\\fs16 klein\\par"), "L:(fs38)gross(fs16)klein"},
    {"FontSizeClamped", doc("\\fs99999999999999999999 x\\par"), "L:(fs3276)x"},
    {"Colours", doc("\\cf1 rot\\cf2 gruen\\cf0 auto\\cf9 fehlt\\par"), "L:(#ff0000)rot(#008000)gruenautofehlt"},
    {"Fonts", doc("\\f1 comic\\f0 arial\\f7 unbekannt\\par"), "L:(f=Comic Sans MS)comic(f=Arial)arialunbekannt"},
    {"FontTableWithoutGroups", "{\\rtf1{\\fonttbl\\f0 Times;\\f1 Courier New;}\\f1 x\\par}", "L:(f=Courier New)x"},
    {"HexEscapesWindows1252", doc("M\\'e4rz \\'80 \\'dcbung \\'df\\par"), "L:März € Übung ß"},
    {"RawHighBytesAreWindows1252", doc("Gr\xfc\xdf" "e\\par"), "L:Grüße"},
    {"UnicodeWithFallback", doc("\\u8364?\\par"), "L:€"},
    {"UnicodeUc0", doc("\\uc0\\u8364 x\\par"), "L:€x"},
    {"UnicodeUc2SkipsEscapes", doc("\\uc2\\u8364\\'80\\'80y\\par"), "L:€y"},
    {"UcScopedToGroup", doc("{\\uc2\\u8364 ab}\\u8364?c\\par"), "L:€€c"},
    {"FallbackEndsAtGroup", doc("{\\uc3\\u8364 a}b\\par"), "L:€b"},
    {"NegativeUnicodeSurrogatePair", doc("\\u-10179?\\u-8704?\\par"), "L:\xF0\x9F\x98\x80"},
    {"LoneSurrogate", doc("\\u-10179?x\\par"), "L:\xEF\xBF\xBDx"},
    {"IgnorableDestinationSkipped", doc("a{\\*\\generator Riched20 10.0;}{\\*\\unbekannt xyz{\\b tief}}b\\par"), "L:ab"},
    {"UnknownControlWordsSkipped", doc("a\\foobar123 b\\zzz c\\qrx d\\par"), "L:abcd"},
    {"UnknownDestinationTextShown", doc("a{\\unbekannt b}c\\par"), "L:abc"},
    {"KnownDestinationsSkipped",
     doc("{\\info{\\title Titel}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\pict\\wmetafile8 0102ff}{\\header Kopf}x\\par"),
     "L:x"},
    {"LineAndTab", doc("a\\tab b\\line c\\par"), "L:a\tb\xE2\x80\xA8" "c"},
    {"ControlSymbols", doc("\\{\\}\\\\\\~\\-\\_\\|\\:\\par"), "L:{}\\\xC2\xA0\xC2\xAD\xE2\x80\x91"},
    {"NamedCharacters", doc("\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\par"),
     "L:\xE2\x80\x94\xE2\x80\x93\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2"},
    {"BackslashNewlineIsPar", doc("a\\\nb\\par"), "L:a | L:b"},
    {"HiddenText", doc("a{\\v versteckt}b\\v c\\v0 d\\par"), "L:abd"},
    {"FieldShowsResult", doc("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}}\\par"), "L:Verweis"},
    {"FieldInstructionWithoutStar", doc("{\\field{\\fldinst PAGE}{\\fldrslt 3}}\\par"), "L:3"},
    {"BinaryDataSkipped", doc("a{\\pict\\bin4 {}\\x}b\\par"), "L:ab"},
    {"BinaryLengthBeyondEnd", doc("a{\\pict\\bin999999999 xyz"), "L:a"},
    {"SymbolFontBullet", doc("{\\pntext\\f2\\'b7\\tab}Punkt\\par"), "L:(f=Symbol)\xE2\x80\xA2\tPunkt"},
    {"BrokenHexEscape", doc("a\\'zzb\\'4\\par"), "L:azzb4"},
    {"MissingClosingBraces", "{\\rtf1 a{\\b b", "L:a(b)b"},
    {"TextAfterDocumentEndIgnored", "{\\rtf1 a}b}\\par c", "L:a"},
    {"ExtraClosingBraceEndsDocument", "{\\rtf1 a\\par}}}", "L:a"},
    {"ParInsideTablesIgnored", "{\\rtf1{\\fonttbl{\\f0 Arial;\\par}}{\\colortbl;\\par}x\\par}", "L:x"},
    {"TableCellsAndRows", doc("\\intbl a\\cell b\\cell\\row c\\par"), "L:a\tb\t | L:c"},
    {"ControlCharactersDropped", doc(std::string("a\x01\x00", 3) + "b\tc\\par"), "L:ab\tc"},
    {"IndentsAndSpacing", doc("\\li720\\ri360\\fi-180\\sb120\\sa240 x\\par"), "L:x"},
};

// GoogleTest finds this overload through the argument's type and prints the row's name; without it
// a failure would show the struct as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RtfReadTable, DocumentAsExpected)
{
    RtfReadResult r = ReadRtf(GetParam().rtf);
    // Holds for the damaged rows too: MissingClosingBraces starts as RTF and still counts as RTF
    // although it ends early.
    EXPECT_TRUE(r.isRtf);
    EXPECT_EQ(Describe(r.document), GetParam().expected);
}

TEST_P(RtfReadTable, OurWriterReproducesTheDocument)
{
    // The first reading is the reference here, so this test alone would not notice a row that is
    // misread the same way twice; the expected strings above cover that.
    RtfDocument first = ReadRtf(GetParam().rtf).document;
    RtfReadResult again = ReadRtf(WriteRtf(first));
    EXPECT_TRUE(again.isRtf);
    EXPECT_EQ(Describe(again.document), Describe(first));
    // Catches what Describe leaves out, such as the twips in IndentsAndSpacing. Only the
    // paragraphs are compared, not the default font.
    EXPECT_EQ(again.document.paragraphs, first.paragraphs);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfReadTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, LongFontNamesAreCutAtACharacter)
{
    std::string name;
    for (int i = 0; i < 200; ++i)
        name += "\\'e4";  // two UTF-8 bytes each
    RtfDocument d = ReadRtf("{\\rtf1{\\fonttbl{\\f0 " + name + ";}}\\f0 x\\par}").document;
    ASSERT_EQ(d.paragraphs.size(), 1u);
    const std::string& font = d.paragraphs[0].runs[0].format.fontName;
    // The 200 characters would need 400 bytes. The 254 that are kept are 127 whole characters; an
    // odd size would mean that the cut had split one.
    EXPECT_EQ(font.size(), 254u);
    EXPECT_EQ(font.substr(0, 4), "ää");
    // The shortened name must come through the writer and a second reading without being cut
    // again.
    EXPECT_EQ(ReadRtf(WriteRtf(d)).document.paragraphs, d.paragraphs);
}

TEST(RtfReader, DefaultFontFromDeff)
{
    EXPECT_EQ(ReadRtf(doc("x\\par")).document.defaultFont, "Arial");
    // The \deff1 stands before the font table, so its number can only be turned into a name once
    // the table has been read.
    std::string deff1 = "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Comic Sans MS;}}x\\par}";
    EXPECT_EQ(ReadRtf(deff1).document.defaultFont, "Comic Sans MS");
    EXPECT_EQ(ReadRtf("{\\rtf1 x\\par}").document.defaultFont, "");
}

TEST(RtfReader, ParagraphIndentsInTwips)
{
    RtfDocument d = ReadRtf(doc("\\li720\\ri360\\fi-180\\sb120\\sa240 x\\par\\pard y\\par")).document;
    ASSERT_EQ(d.paragraphs.size(), 2u);
    const RtfParaFormat& f = d.paragraphs[0].format;
    EXPECT_EQ(f.leftIndent, 720);
    EXPECT_EQ(f.rightIndent, 360);
    EXPECT_EQ(f.firstIndent, -180);
    EXPECT_EQ(f.spaceBefore, 120);
    EXPECT_EQ(f.spaceAfter, 240);
    // \pard puts every paragraph setting back to its default, so nothing of the first paragraph's
    // indents may reach the second.
    EXPECT_EQ(d.paragraphs[1].format, RtfParaFormat{});
}

struct PlainCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

void PrintTo(const PlainCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfPlainTable : public ::testing::TestWithParam<PlainCase> {};

TEST_P(RtfPlainTable, NonRtfIsPlainText)
{
    // Without a leading RTF group, line ends make paragraphs and backslashes stay as text, as in
    // RtfWithoutGroup. Empty input gives no paragraph at all, hence "" and not "L:".
    RtfReadResult r = ReadRtf(GetParam().bytes);
    EXPECT_FALSE(r.isRtf);
    EXPECT_EQ(Describe(r.document), GetParam().expected);
}

// Windows1252 and Utf8 hold the same word as the byte E4 and as the bytes C3 A4. Both expect the
// same text, so the encoding has to be told from the bytes.
INSTANTIATE_TEST_SUITE_P(Cases, RtfPlainTable,
                         ::testing::Values(PlainCase{"CrLfLines", "Hallo\r\nWelt", "L:Hallo | L:Welt"},
                                           PlainCase{"Windows1252", "M\xe4rz\n", "L:März"},
                                           PlainCase{"Utf8", "M\xc3\xa4rz", "L:März"},
                                           PlainCase{"Empty", "", ""},
                                           PlainCase{"RtfWithoutGroup", "\\rtf1 x", "L:\\rtf1 x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, LeadingWhitespaceAndBomBeforeRtf)
{
    // The byte order mark and the white space must not make the input plain text, nor show up in
    // front of the x.
    RtfReadResult r = ReadRtf("\xEF\xBB\xBF \r\n{\\rtf1 x\\par}");
    EXPECT_TRUE(r.isRtf);
    EXPECT_EQ(Describe(r.document), "L:x");
}

TEST(RtfReader, DeepNestingIsSkippedNotFollowed)
{
    const int depth = 100000;
    std::string rtf = "{\\rtf1 a" + std::string(depth, '{') + "x" + std::string(depth, '}') + "b\\par}";
    RtfReadResult deep = ReadRtf(rtf);
    // The b after the closing braces still arrives, so braces have to be counted while the x
    // inside them is skipped. If the count were off, the b would be lost or the document would end
    // early.
    EXPECT_EQ(Describe(deep.document), "L:ab");
    EXPECT_TRUE(deep.cut);
    // Within the limit the text is kept, and nothing is reported missing.
    std::string shallow = "{\\rtf1 a" + std::string(50, '{') + "\\b x" + std::string(50, '}') + "b\\par}";
    RtfReadResult whole = ReadRtf(shallow);
    EXPECT_EQ(Describe(whole.document), "L:a(b)xb");
    EXPECT_FALSE(whole.cut);
    // The document's own group and the groups inside it share the limit.
    const std::size_t inner = RtfReader::kMaxDepth - 2;
    // The \rtf1 group plus inner more makes kMaxDepth - 1 open groups, the deepest nesting that is
    // still read. One more group, in the next input, reaches kMaxDepth, loses the x and sets cut.
    RtfReadResult atLimit = ReadRtf("{\\rtf1" + std::string(inner, '{') + "x" + std::string(inner + 1, '}'));
    EXPECT_EQ(Describe(atLimit.document), "L:x");
    EXPECT_FALSE(atLimit.cut);
    RtfReadResult beyond = ReadRtf("{\\rtf1" + std::string(inner + 1, '{') + "x" + std::string(inner + 2, '}'));
    EXPECT_EQ(Describe(beyond.document), "");
    EXPECT_TRUE(beyond.cut);
}

// A help page of ten megabytes: every paragraph arrives with its text and
// formats. The time bound only catches a reader gone quadratic (minutes);
// bench/richtext_bench.cpp measures the real figure.
TEST(RtfReader, TenMegabytePageIsReadWhole)
{
    const std::string para = "\\pard\\qj\\f1\\fs24 Die {\\b letzten} W\\'f6rter \\u8211? {\\cf1\\i merken}.\\par\r\n";
    std::string page = "{\\rtf1\\ansi{\\fonttbl{\\f1\\fnil Comic Sans MS;}}{\\colortbl;\\red31\\green73\\blue116;}";
    std::size_t paragraphs = 0;
    // Counting while building gives the exact number of paragraphs to expect, whatever the length
    // of one paragraph is.
    while (page.size() < 10u * 1024 * 1024) {
        page += para;
        ++paragraphs;
    }
    page += "}";
    auto start = std::chrono::steady_clock::now();
    RtfReadResult r = ReadRtf(page);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0);
    EXPECT_FALSE(r.cut);
    ASSERT_EQ(r.document.paragraphs.size(), paragraphs);
    // The first, middle and last paragraphs stand for the whole page; a format leaking from one
    // paragraph to the next would show in the later two.
    for (std::size_t i : {std::size_t{0}, paragraphs / 2, paragraphs - 1}) {
        const RtfParagraph& p = r.document.paragraphs[i];
        EXPECT_EQ(p.Text(), "Die letzten Wörter – merken.") << i;
        ASSERT_EQ(p.runs.size(), 5u) << i;
        EXPECT_TRUE(p.runs[1].format.bold);
        EXPECT_TRUE(p.runs[3].format.italic);
        ASSERT_TRUE(p.runs[3].format.color.has_value());
        EXPECT_EQ(p.runs[3].format.color->blue, 116);
        EXPECT_EQ(p.runs[0].format.fontName, "Comic Sans MS");
        EXPECT_EQ(p.format.alignment, RtfAlignment::Justify);
    }
}

TEST(RtfReader, AdversarialInputsTakeLinearTime)
{
    // At about a million bytes, work that grows with the square of the length would overrun the
    // three seconds by far.
    const std::size_t n = 1 << 20;
    std::string patterns[] = {
        "{\\rtf1" + std::string(n, '{'),
        "{\\rtf1\\uc16" + [&] { std::string s; while (s.size() < n) s += "\\u8364"; return s; }(),
        "{\\rtf1" + [&] { std::string s; while (s.size() < n) s += "{\\b x}{\\i y}"; return s; }(),
        "{\\rtf1{\\fonttbl" + [&] { std::string s; for (int i = 0; s.size() < n; ++i) s += "\\f" + std::to_string(i) + " F;"; return s; }(),
        "{\\rtf1\\" + std::string(n, 'a') + std::string(n, '9'),
        "{\\rtf1" + [&] { std::string s; while (s.size() < n) s += "\\par"; return s; }(),
        // A huge font name used by many runs.
        "{\\rtf1{\\fonttbl{\\f0 " + std::string(n, 'F') + ";}}" +
            [&] { std::string s; while (s.size() < n) s += "{\\f0 x}{\\b y}"; return s; }(),
    };
    for (const std::string& p : patterns) {
        auto start = std::chrono::steady_clock::now();
        RtfReadResult r = ReadRtf(p);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(r.isRtf);
        // Prints only the start of the pattern, as the whole would put a megabyte into the test
        // log.
        EXPECT_LT(seconds, 3.0) << p.substr(0, 20);
    }
}

} // namespace
