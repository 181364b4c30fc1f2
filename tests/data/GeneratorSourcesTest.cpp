// The generator's compilers of readable sources: the help markup to RTF
// and the set text to the set-file layout, including what they refuse.
#include <gtest/gtest.h>

#include <fstream>

#include "HelpRtf.h"
#include "InstallationFiles.h"
#include "SetFileSource.h"
#include "support/ScratchDir.h"

using namespace datatest;

TEST(HelpMarkup, EscapesAndFormats)
{
    struct Case {
        const char* markup;
        const char* expected; // a part of the body
    } cases[] = {
        {"# Titel", "\\pard\\qc\\sa200\\b\\fs40 Titel\\b0\\par"},
        {"## Teil", "\\b\\fs32 Teil\\b0\\par"},
        {"Größe {a} \\b", "Gr\\'f6\\'dfe \\{a\\} \\\\b\\par"},
        {"ein **fettes** Wort", "ein \\b fettes\\b0  Wort\\par"},
        {"„Zitat“ – €", "\\'84Zitat\\'93 \\'96 \\'80"},
        {"- Punkt", "\\'95 Punkt\\par"},
        {">> Mitte", "\\pard\\qc\\sa120\\fs28 Mitte\\par"},
        {"@size 34\nText", "\\fs34 Text\\par"},
        {"zwei\nZeilen", "zwei Zeilen\\par"},
        {"Spalte\tzwei", "Spalte\\tab zwei\\par"},
    };
    for (const auto& c : cases) {
        std::string rtf, error;
        ASSERT_TRUE(MarkupToRtf(c.markup, rtf, &error)) << c.markup << ": " << error;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
        EXPECT_NE(rtf.find(c.expected), std::string::npos) << c.markup << "\n" << rtf;
    }
}

TEST(HelpMarkup, RefusesWhatCannotBeWritten)
{
    // The first text leaves its bold sign open; the other two hold characters that Windows-1252
    // lacks.
    for (const char* bad : {"ein **halb fett", "Emoji 🙂 geht nicht", "Ελληνικά"}) {
        std::string rtf, error;
        EXPECT_FALSE(MarkupToRtf(bad, rtf, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

namespace {

// Goes through a real file because the parser takes a path. The unnamed stream is closed at the
// end of its statement, so the text is on disk before parsing starts. A parse error is recorded
// but does not stop the caller, which then works on whatever was read.
SetFileSource Parsed(const std::string& text)
{
    ScratchDir scratch("quorvel_set_source_test");
    const auto path = scratch / "set.txt";
    std::ofstream(path) << text;
    SetFileSource src;
    std::string error;
    EXPECT_TRUE(ParseSetSource(path.string(), src, &error)) << error;
    return src;
}

// Six rows of five columns: headings, articles, then four rows of items, with the row labels in
// the first column. The bare "intro:" at the end is an empty line of the story that must survive
// as a line of its own. The tests below cut and replace exact pieces of this text.
const char* kGoodSet = "DisplayTime: 1500\n"
                       "set: Fall\n"
                       "row: Name | Stadt | Farbe | Tier | Hut\n"
                       "row: Artikel | die | die | das | der\n"
                       "row: 1 | Köln | rot | Hund | Zylinder\n"
                       "row: 2 | Bonn | blau | Katze | Kappe\n"
                       "row: 3 | Ulm | grün | Maus | Helm\n"
                       "row: 4 | Hof | gelb | Kuh | Mütze\n"
                       "intro: Eine Geschichte\n"
                       "intro:\n";

} // namespace

TEST(SetSource, EncodesRowsBeforeColumnsAndFixedFields)
{
    const SetFileSource src = Parsed(kGoodSet);
    std::string error, bytes;
    ASSERT_TRUE(ValidateSets(src, nullptr, &error)) << error;
    ASSERT_TRUE(EncodeSetFile(src, bytes, &error)) << error;
    // Name field, two 16-bit counts, 30 cells, the 32-bit intro count and two intro lines: 256 + 4
    // + 7680 + 4 + 512 = 8456 bytes. With the set count in front and the 104 bytes of settings
    // behind, the file has 8562.
    const std::size_t record = 256 + 4 + 6 * 5 * 256 + 4 + 2 * 256;
    ASSERT_EQ(bytes.size(), 2 + record + 104);
    EXPECT_EQ(U16(bytes, 0), 1);
    EXPECT_EQ(bytes[2], 4); // "Fall"
    EXPECT_EQ(bytes.substr(3, 4), "Fall");
    EXPECT_EQ(U16(bytes, 2 + 256), 6); // rows first
    EXPECT_EQ(U16(bytes, 2 + 258), 5);
    // Cells lie row by row, so zero-based row 2 and column 1 is cell 2 * 5 + 1 = 11, at byte 262 +
    // 2816 = 3078.
    const std::size_t koeln = 2 + 260 + (2 * 5 + 1) * 256; // row 3, column 2
    EXPECT_EQ(bytes.substr(koeln, 5), std::string("\x04K\xF6ln", 5));
    EXPECT_EQ(bytes.substr(koeln + 5, 251), std::string(251, '\0'));
    // The intro count follows the 30 cells; it is 2 because the empty line counts.
    EXPECT_EQ(I32(bytes, 2 + 260 + 30 * 256), 2);
    // 264 is the name, both counts and the intro count together; the last 256 steps over the first
    // intro line to the length byte of the second.
    EXPECT_EQ(bytes[2 + 264 + 30 * 256 + 256], 0); // the empty intro line
    EXPECT_EQ(I32(bytes, 2 + record), 1500);
    EXPECT_EQ(bytes.substr(2 + record + 4), std::string(100, '\0'));
}

TEST(SetSource, RefusesSetsThatMakeNoExercise)
{
    const std::string good = kGoodSet;
    // Changes the first match in a fresh copy, so the cases do not affect each other. The fragment
    // must occur in the good set: otherwise find gives npos and replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {replaced("DisplayTime: 1500", "DisplayTime: 0"), "no display time"},
        {replaced("| Hut\n", "\n"), "a row shorter than the others"},
        {replaced("| Hund |", "|  |"), "an empty item"},
        {replaced("row: Artikel", "row: Name | A\nrow: Artikel"), "a ragged row in the middle"},
        // Two categories of four items: fewer than the longest sequence.
        {"DisplayTime: 1\nset: k\nrow: N|A|B\nrow: x|der|die\nrow: 1|a|b\nrow: 2|c|d\nrow: 3|e|f\nrow: 4|g|h\n",
         "too few items"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ValidateSets(Parsed(c.text), nullptr, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // Four categories of three items (12) still make an exercise.
    std::string error;
    // Dropping the last row leaves 4 * 3 = 12 items, while the refused case above has only 2 * 4 =
    // 8.
    EXPECT_TRUE(ValidateSets(Parsed(replaced("row: 4 | Hof | gelb | Kuh | Mütze\n", "")), nullptr, &error)) << error;
    // A picture set naming a picture that does not exist.
    EXPECT_FALSE(ValidateSets(Parsed(good), [](const std::string& item) { return item != "Kappe"; }, &error));
    // The lookup accepts every item but one, so the message has to name that one.
    EXPECT_NE(error.find("Kappe"), std::string::npos);
}

TEST(SetSource, RefusesTextOutsideWindows1252)
{
    // Parsing must accept the Greek line, since the helper expects success; the refusal comes only
    // when the text is encoded.
    const SetFileSource src = Parsed(std::string(kGoodSet) + "intro: Ελληνικά\n");
    std::string error, bytes;
    EXPECT_FALSE(EncodeSetFile(src, bytes, &error));
}
