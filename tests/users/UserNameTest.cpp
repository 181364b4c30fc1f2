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
