/*
 * Checks the way from a credits text file to the layout of the credits window. Text lines become
 * role and name pairs, the pairs are assigned to a fixed set of rows, and the rows get their tops
 * from the screen height. Parsing, assignment and positions are tested on values in memory; the
 * last two tests read real files through ReadCreditsFile.
 */
#include "results/help/Credits.h"
#include "core/Paths.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Four of the seven input lines survive: the blank one, the one without a tab and the one starting
// with # are dropped. The byte order mark, carriage returns and outer blanks vanish, a leading tab
// gives an empty role, and the last line counts without a line end.
TEST(Credits, ParseLines)
{
    std::vector<tCredit> c =
        ParseCredits("\xEF\xBB\xBFIdee und Herausgeber:\tAnna Beispiel\r\n\nohne Tabulator\n  Musik: \t Jörg Klang  \r\n"
                     "\tZweite Stimme\n# Kommentar:\tkein Name\nSprecher:\tEva");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].role, "Idee und Herausgeber:");
    EXPECT_EQ(c[0].name, "Anna Beispiel");
    EXPECT_EQ(c[1].role, "Musik:");
    EXPECT_EQ(c[1].name, "Jörg Klang");
    EXPECT_EQ(c[2].role, "");
    EXPECT_EQ(c[2].name, "Zweite Stimme");
    EXPECT_EQ(c[3].role, "Sprecher:");
    EXPECT_EQ(c[3].name, "Eva");
    EXPECT_TRUE(ParseCredits("").empty());
}

TEST(Credits, RowNames)
{
    // Rows are filled by role, not by list position, so Ida comes last and still lands in row 0.
    // Programmierung matches without its colon, while the third speaker, the unknown role and the
    // empty Musik name leave no trace.
    std::vector<tCredit> c = {{"Programmierung", "Paul"},   {"Sprecher:", "Eva"},       {"Sprecher:", "Tom"},
                              {"Sprecher:", "Dritter"},     {"Zeichnungen:", "Zora"},   {"Unbekannt:", "Niemand"},
                              {"Programmdesign:", "Dora"},  {"Musik:", ""},              {"Musik:", "Max"},
                              {"Idee und Herausgeber:", "Ida"}};
    std::array<std::string, kCreditRows> n = CreditRowNames(c);
    EXPECT_EQ(n, (std::array<std::string, kCreditRows>{"Ida", "Paul", "Max", "Eva", "Tom", "Zora", "Dora"}));

    // An explicit second name takes the empty row; a later one for the row
    // above finds it taken.
    std::array<std::string, kCreditRows> m = CreditRowNames({{"", "Zweite"}, {"Sprecher:", "Eva"}, {"Sprecher:", "Tom"}});
    EXPECT_EQ(m[3], "Eva");
    EXPECT_EQ(m[4], "Zweite");
}

// The second argument is the label height, halved to centre the speaker row. At 600 the first row
// is three steps above it, 288 - 3 * 40 = 168; at 768 the step is cut from 51.2 to 51.
TEST(Credits, RowTopsFollowTheStepRule)
{
    // 600: step 40, speaker row 300 - 12.
    EXPECT_EQ(CreditRowTops(600, 25), (std::array<int, kCreditRows>{168, 208, 248, 288, 328, 368, 408}));
    // 768: step 51, speaker row 384 - 12.
    EXPECT_EQ(CreditRowTops(768, 25), (std::array<int, kCreditRows>{219, 270, 321, 372, 423, 474, 525}));
    // 1050: step 70, speaker row 525 - 15.
    EXPECT_EQ(CreditRowTops(1050, 31), (std::array<int, kCreditRows>{300, 370, 440, 510, 580, 650, 720}));
}

TEST(Credits, InstallationFileFillsEveryRow)
{
    // The installation's own file, as the data generator copies it.
    const char* src = std::getenv("QUORVEL_SOURCE_DIR");
    if (!src)
        src = QUORVEL_TEST_SOURCE_DIR;
    std::vector<tCredit> c = ReadCreditsFile({WithTrailingBackslash(std::string(src) + "/data")});
    if (c.empty())
        GTEST_SKIP() << "no data/credits.txt";
    std::array<std::string, kCreditRows> n = CreditRowNames(c);
    for (int i = 0; i < kCreditRows; ++i)
        EXPECT_FALSE(n[i].empty()) << kCreditRoles[i];
}

TEST(Credits, FileFromFirstFolderThatHasIt)
{
    namespace fs = std::filesystem;
    ScratchDir scratch("quorvel_credits_test");
    const fs::path& base = scratch.path();
    fs::create_directories(base / "prog");
    fs::create_directories(base / "inst");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read. The capital C must not keep the file from being found.
    std::ofstream(base / "inst" / "Credits.txt") << "Musik:\tAus der Installation\n";
    std::string prog = WithTrailingBackslash((base / "prog").string());
    std::string inst = WithTrailingBackslash((base / "inst").string());

    std::vector<tCredit> c = ReadCreditsFile({prog, inst});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].name, "Aus der Installation");

    std::ofstream(base / "prog" / "credits.txt") << "Musik:\tAus dem Programm\n";
    c = ReadCreditsFile({prog, inst});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].name, "Aus dem Programm");

    // A folder that does not exist and an empty folder name give an empty list.
    EXPECT_TRUE(ReadCreditsFile({WithTrailingBackslash((base / "nichts").string()), ""}).empty());
}

} // namespace
