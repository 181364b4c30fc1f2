/*
 * Checks how a topic name is turned into a help page: to a bare file name, to a number, and to a
 * full path in the folder held by the global HlpDir. A table drives the file name check, one test
 * case per entry. The path test points HlpDir at a scratch folder and has to put it back, because
 * the variable outlives the test.
 */
#include "results/help/HelpTopics.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <fstream>

namespace {

struct TopicCase {
    const char* topic;
    const char* file;  // nullptr: no page
};

// GoogleTest finds this through the argument type, so a failed case shows its topic instead of the
// raw bytes of the struct.
void PrintTo(const TopicCase& c, std::ostream* os)
{
    *os << '"' << c.topic << '"';
}

class HelpTopicTable : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopicTable, FileName)
{
    std::optional<std::string> f = HelpFileNameForTopic(GetParam().topic);
    // The *f in the failure message is evaluated only when that check fails, which means that f
    // holds a value.
    if (GetParam().file)
        EXPECT_EQ(f.value_or("<none>"), GetParam().file);
    else
        EXPECT_FALSE(f.has_value()) << *f;
}

// A topic has to match as a whole: the trailing blank in "ExportDlg ", the shortened TelDl and the
// bare page name hlp19 all give no page.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpTopicTable,
    ::testing::Values(TopicCase{"XErklaerDlg", "hlp1.rtf"}, TopicCase{"XErklaer2Dlg", "hlp2.rtf"},
                      TopicCase{"XErklaer3Dlg", "hlp3.rtf"}, TopicCase{"WortDlg", "hlp4.rtf"},
                      TopicCase{"AbfragDlg", "hlp5.rtf"}, TopicCase{"BmpErklaerDlg", "hlp6.rtf"},
                      TopicCase{"BmpErklaer2Dlg", "hlp7.rtf"}, TopicCase{"BmpErklaer3Dlg", "hlp8.rtf"},
                      TopicCase{"BmpKatDlg", "hlp9.rtf"}, TopicCase{"XBmpAbfragDlg", "hlp10.rtf"},
                      TopicCase{"TeleInfoDlg", "hlp11.rtf"}, TopicCase{"TelDlg", "hlp12.rtf"},
                      TopicCase{"SndBmpInfDlg", "hlp13.rtf"}, TopicCase{"BmpPresentDlg", "hlp14.rtf"},
                      TopicCase{"LevelKatDlg", "hlp15.rtf"}, TopicCase{"ChooseTelMode", "hlp16.rtf"},
                      TopicCase{"ChooseBmpMode", "hlp17.rtf"}, TopicCase{"LevelDlg", "hlp18.rtf"},
                      TopicCase{"ExportDlg", "hlp19.rtf"},
                      // case is ignored for the table ...
                      TopicCase{"exportdlg", "hlp19.rtf"}, TopicCase{"BMPPresentDlg", "hlp14.rtf"},
                      TopicCase{"XBMpAbfragDlg", "hlp10.rtf"}, TopicCase{"LEVELDLG", "hlp18.rtf"},
                      // ... but not for "stat"
                      TopicCase{"stat", "stat.rtf"}, TopicCase{"Stat", nullptr}, TopicCase{"STAT", nullptr},
                      TopicCase{"verlauf", "verlauf.rtf"}, TopicCase{"Verlauf", nullptr},
                      // topics without a page
                      TopicCase{"BmpTastDlg", nullptr}, TopicCase{"MainWin", nullptr}, TopicCase{"", nullptr},
                      TopicCase{"ExportDlg ", nullptr}, TopicCase{"hlp19", nullptr}, TopicCase{"TelDl", nullptr}));

TEST(HelpTopics, NumberOfEveryTopic)
{
    EXPECT_EQ(HelpTopicNumber("XErklaerDlg"), 1);
    EXPECT_EQ(HelpTopicNumber("telDLG"), 12);
    // Zero does not mean that there is no page: stat has one, but no number, and shares the result
    // with the unknown MainWin.
    EXPECT_EQ(HelpTopicNumber("stat"), 0);
    EXPECT_EQ(HelpTopicNumber("MainWin"), 0);
}

TEST(HelpTopics, PageFoundInHelpFolderWhateverTheCaseOfItsName)
{
    namespace fs = std::filesystem;
    ScratchDir scratch("quorvel_help_topics_test");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "HLP19.RTF") << "{\\rtf1 x}";
    std::ofstream(dir / "stat.rtf") << "{\\rtf1 x}";
    // Only EXPECT checks stand between here and the restore. An ASSERT would return early and
    // leave HlpDir on the scratch folder for later tests.
    std::string saved = HlpDir;
    HlpDir = WithTrailingBackslash(dir.string());
    // Where the file system ignores case the asked spelling is already found.
    std::string page = HelpFileForTopic("ExportDlg").value_or("");
    EXPECT_TRUE(fs::exists(page));
    // The page may come back spelled as on disk, HLP19.RTF, or as asked for, hlp19.rtf, so both
    // paths are lowered before they are compared. The folder part is included, as it may hold
    // capitals too.
    std::string lower = page, expected = HlpDir + "hlp19.rtf";
    // Where char is signed, a byte above 127 is negative, and tolower is undefined for that
    // without the cast.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, expected);
    EXPECT_EQ(HelpFileForTopic("stat").value_or(""), HlpDir + "stat.rtf");
    // A missing page still has its path; the window reports it.
    EXPECT_EQ(HelpFileForTopic("WortDlg").value_or(""), HlpDir + "hlp4.rtf");
    EXPECT_FALSE(HelpFileForTopic("MainWin").has_value());
    HlpDir = saved;
}

} // namespace
