/*
 * Pins down which detective names are accepted and how the list of names becomes file bytes and
 * back. TrimName strips the ends, IsUsableUserName judges a whole name, and ParseUserList applies
 * such rules to one line per key. FormatUserList goes the other way, so the last test feeds its
 * output back into the parser. Names are UTF-8 in memory and Windows-1252 in the file.
 */
#include "users/UserList.h"
#include "users/UserName.h"

#include <gtest/gtest.h>

TEST(UserName, TrimRemovesBlanksAndControlsAtBothEnds)
{
    EXPECT_EQ(TrimName("  Anna \t"), "Anna");
    EXPECT_EQ(TrimName("\r\nAnna Lena\n"), "Anna Lena");
    EXPECT_EQ(TrimName("   "), "");
}

TEST(UserName, UsableNames)
{
    // Characters outside ASCII pass if Windows-1252 has them, as with the trade mark sign; the
    // snowman and the Greek name fail. Device names fail in upper or lower case and with an
    // extension, but COM without a digit passes.
    struct Case {
        const char* name;
        bool usable;
    } cases[] = {
        {"Anna", true},
        {"Jürgen", true},
        {"Zoë-Marie O'Neil", true},
        {"Dr. Watson", true},
        {"...Anna", true},
        {"Conny", true},
        {"€uro", true},
        {"", false},
        {"An\\na", false},
        {"An/na", false},
        {"An:na", false},
        {"An*na", false},
        {"An?na", false},
        {"An\"na", false},
        {"An<na", false},
        {"An>na", false},
        {"An|na", false},
        {"An\tna", false},
        {"An\x7Fna", false},
        {"\xC2\x81x", false},
        {".", false},
        {"...", false},
        {"Anna\xE2\x84\xA2", true},
        {"\xE2\x98\x83", false},
        {"Ἀθηνᾶ", false},
        {"CON", false},
        {"nul", false},
        {"Com3", false},
        {"LPT1.x", false},
        {"COM", true},
        {"\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUsableUserName(c.name), c.usable) << c.name;
    EXPECT_TRUE(IsUsableUserName(std::string(kMaxUserNameBytes, 'a')));
    EXPECT_FALSE(IsUsableUserName(std::string(kMaxUserNameBytes + 1, 'a')));
}

TEST(UserList, ReadsOneNamePerKeyAndLeavesTheRestFree)
{
    using Names = std::vector<std::string>;
    // A refused line still uses up its key: after a/b, CON and ... the name Ben lands on key 4,
    // not key 1.
    const struct {
        const char* what;
        std::string bytes;
        Names names;
    } cases[] = {
        {"CR LF lines", "Anna\r\n\r\nBen\r\n\r\n", {"Anna", "", "Ben", ""}},
        {"bare line feeds, no end", "Anna\nBen", {"Anna", "Ben", "", ""}},
        {"Windows-1252", "J\xfcrgen\r\n", {"J\xc3\xbcrgen", "", "", ""}},
        {"blanks around", "  Anna \t\r\n", {"Anna", "", "", ""}},
        {"unusable lines", "a/b\r\nCON\r\n...\r\nBen\r\n", {"", "", "", "Ben"}},
        {"lines past the keys", "A\nB\nC\nD\nE\n", {"A", "B", "C", "D"}},
        {"empty file", "", {"", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUserList(c.bytes, 4), c.names) << c.what;
}

TEST(UserList, WritesCrLfLinesInWindows1252AndReadsBackTheSame)
{
    const std::vector<std::string> names = {"J\xc3\xbcrgen", "", " Anna ", ""};
    const std::string bytes = FormatUserList(names);
    EXPECT_EQ(bytes, "J\xfcrgen\r\n\r\nAnna\r\n\r\n");
    // Writing trims the blanks around Anna, so the list read back differs from the one passed in.
    EXPECT_EQ(ParseUserList(bytes, 4), (std::vector<std::string>{"J\xc3\xbcrgen", "", "Anna", ""}));
}
