/*
 * Checks WriteRtf mainly by reading its output back with ReadRtf and comparing whole documents,
 * first for a fixed sample and then for 300 random ones. A mistake shared by writer and reader
 * would cancel out in such a round trip, so other tests look at the written bytes themselves and
 * let the unrtf program read the sample when it is installed. The sample document and the format
 * helper are shared by several of these tests.
 */
#include "richtext/RtfWriter.h"
#include "richtext/RtfDescribe.h"
#include "richtext/RtfReader.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Zero half points, no colour and an empty font name mean that the run doesn't set them.
// Strike-out has no parameter and keeps its default; the random test sets it afterwards.
RtfCharFormat fmt(bool b, bool i, bool u, int hp = 0, std::optional<RtfColor> c = std::nullopt, std::string font = {})
{
    RtfCharFormat f;
    f.bold = b;
    f.italic = i;
    f.underline = u;
    f.halfPoints = hp;
    f.color = c;
    f.fontName = std::move(font);
    return f;
}

RtfDocument sampleDocument()
{
    RtfDocument d;
    d.defaultFont = "Comic Sans MS";
    RtfParagraph p1;
    p1.format.alignment = RtfAlignment::Center;
    p1.Append("Hilfe zur Wort-Fahndung", fmt(true, false, false, 44, RtfColor{31, 73, 116}, "Arial"));
    RtfParagraph p2;
    p2.format.alignment = RtfAlignment::Justify;
    p2.format.leftIndent = 720;
    p2.format.firstIndent = -360;
    p2.format.spaceAfter = 120;
    p2.Append("Klicken Sie auf \"Weiter\": {geschweift} \\ Backslash; ", fmt(false, false, false));
    p2.Append("kursiv", fmt(false, true, false, 24));
    p2.Append(" unterstrichen\tmit Tab\xE2\x80\xA8neue Zeile", fmt(false, false, true, 0, RtfColor{255, 0, 0}));
    // A paragraph without runs must survive as a paragraph of its own and not vanish between its
    // neighbours.
    RtfParagraph empty;
    RtfParagraph p3;
    p3.format.alignment = RtfAlignment::Right;
    // The semicolon in the font name is deliberate: it ends an entry in the font table, so written
    // as it is it would cut the name down to "Times".
    p3.Append("Umlaute äöü ÄÖÜ ß € „Zitat“ – Ω 😀", fmt(false, false, false, 30, std::nullopt, "Times; New"));
    d.paragraphs = {p1, p2, empty, p3};
    return d;
}

TEST(RtfWriter, ReadBackEqualsDocument)
{
    RtfDocument d = sampleDocument();
    RtfReadResult r = ReadRtf(WriteRtf(d));
    ASSERT_TRUE(r.isRtf);
    EXPECT_EQ(Describe(r.document), Describe(d));
    // Stricter than the line above: it also covers indents, spacing and the default font. Describe
    // comes first because its output is easier to read on failure.
    EXPECT_EQ(r.document, d);
}

struct EscapeCase {
    const char* text;
    const char* written;
};

TEST(RtfWriter, EscapesText)
{
    const EscapeCase cases[] = {
        {"ä", "\\'e4"},        {"€", "\\'80"},          {"Ω", "\\u937?"},     {"😀", "\\u-10179?\\u-8704?"},
        {"{", "\\{"},          {"}", "\\}"},            {"\\", "\\\\"},       {"\t", "\\tab "},
        {"\xE2\x80\xA8", "\\line "}, {"\xC2\xA0", "\\~"}, {"\xEF\xBF\xBD", "\\u-3?"},
    };
    for (const EscapeCase& c : cases) {
        RtfDocument d;
        d.paragraphs.resize(1);
        d.paragraphs[0].Append(std::string("x") + c.text + "y", RtfCharFormat{});
        std::string rtf = WriteRtf(d);
        // The x and y prove that nothing else is written around the escape. They also show why
        // "\tab " needs its space: without it the y would join the control word. U+FFFD is 65533,
        // written as the signed 16-bit number 65533 - 65536 = -3.
        EXPECT_NE(rtf.find(std::string("x") + c.written + "y"), std::string::npos) << c.text << " in " << rtf;
    }
}

TEST(RtfWriter, OutputIsSevenBitWithHeader)
{
    std::string rtf = WriteRtf(sampleDocument());
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u);
    for (unsigned char c : rtf)
        EXPECT_LT(c, 0x80);
}

TEST(RtfWriter, MalformedUtf8BecomesReplacementCharacter)
{
    RtfDocument d;
    d.paragraphs.resize(1);
    // C3 needs a continuation byte and b isn't one, so C3 alone is replaced and the b is kept. The
    // literal is split because b would otherwise be read as a hex digit.
    d.paragraphs[0].Append("a\xC3" "b\xFF", RtfCharFormat{});
    RtfDocument back = ReadRtf(WriteRtf(d)).document;
    EXPECT_EQ(back.PlainText(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// Random documents over a palette of awkward characters and all formats.
TEST(RtfWriter, RandomDocumentsSurviveTheRoundTrip)
{
    // Some pieces look like RTF, such as \par and \'e4, but are plain text here and must come back
    // letter by letter.
    const std::vector<std::string> pieces = {"a", "Z", " ", "  ", "0", "9", "{", "}", "\\", ";", "?", "\t",
                                             "\xE2\x80\xA8", "ä", "ß", "€", "Ω", "中", "😀", "\xC2\xA0", "\\par",
                                             "\\'e4", "\\u8364?"};
    const std::vector<std::string> fonts = {"", "Arial", "Comic Sans MS", "Courier New"};
    // The fixed seed repeats the same sequence of numbers, so a failing round can be run again.
    std::mt19937 gen(20100205);
    for (int round = 0; round < 300; ++round) {
        RtfDocument d;
        // Skips the empty first entry, so the default font always has a name.
        d.defaultFont = fonts[1 + gen() % 3];
        int paragraphs = 1 + gen() % 5;
        for (int p = 0; p < paragraphs; ++p) {
            RtfParagraph para;
            para.format.alignment = static_cast<RtfAlignment>(gen() % 4);
            para.format.leftIndent = static_cast<int>(gen() % 3) * 360;
            para.format.firstIndent = -static_cast<int>(gen() % 2) * 180;
            // Zero is allowed and gives an empty paragraph.
            int runs = gen() % 5;
            for (int r = 0; r < runs; ++r) {
                std::string text;
                int len = 1 + gen() % 6;
                for (int k = 0; k < len; ++k)
                    text += pieces[gen() % pieces.size()];
                std::optional<RtfColor> color;
                if (gen() % 2)
                    color = RtfColor{static_cast<std::uint8_t>(gen()), static_cast<std::uint8_t>(gen()),
                                     static_cast<std::uint8_t>(gen())};
                RtfCharFormat f = fmt(gen() % 2, gen() % 2, gen() % 2, static_cast<int>(gen() % 3) * 12, color,
                                      fonts[gen() % fonts.size()]);
                f.strikeOut = gen() % 5 == 0;
                para.Append(text, f);
            }
            d.paragraphs.push_back(para);
        }
        std::string rtf = WriteRtf(d);
        RtfDocument back = ReadRtf(rtf).document;
        ASSERT_EQ(back, d) << rtf << "\n" << Describe(back) << "\n" << Describe(d);
    }
}

std::string runUnrtf(const std::string& file)
{
    // The single quotes keep spaces in the path together; a path with a single quote in it would
    // break the command.
    std::string cmd = "unrtf --html '" + file + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    // Stays empty if the command can't be started, which then fails the caller's searches.
    return out;
}

// Another program's reader sees the same words.
TEST(RtfWriter, UnrtfReadsOurOutput)
{
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed";
    ScratchDir scratch("quorvel_rtf_unrtf_test");
    std::filesystem::path file = scratch / "unrtf.rtf";
    {
        // The inner block closes the stream, so the whole file is on disk before unrtf opens it.
        std::ofstream out(file, std::ios::binary);
        out << WriteRtf(sampleDocument());
    }
    std::string text = runUnrtf(file.string());
    for (const char* expected :
         {"Hilfe zur Wort-Fahndung", "{geschweift} \\ Backslash;", "kursiv", "unterstrichen", "mit Tab", "neue Zeile",
          "Umlaute &auml;&ouml;&uuml; &Auml;&Ouml;&Uuml; &szlig; &euro;", "&Omega;"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n--- unrtf said:\n" << text;
    for (const char* tag : {"<b>", "<i>", "<u>"})
        EXPECT_NE(text.find(tag), std::string::npos) << tag;
    // Our own header must not leak into the text as words.
    EXPECT_EQ(text.find("fonttbl"), std::string::npos);
    // The default font is named only in the header, as no run in the sample uses it, so finding it
    // would mean that the font table was shown as text.
    EXPECT_EQ(text.find("Comic Sans"), std::string::npos);
}

} // namespace
