/*
 * Pins the conversion between UTF-8 and Windows-1252 both ways, with input that the strict form
 * refuses and the lossy form fills with question marks.
 */
#include "core/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, RoundTripsGermanAndSpecials)
{
    const std::string text = "Größe Übung ß € „Zitat“ – Ä";
    auto bytes = Utf8ToCp1252(text);
    ASSERT_TRUE(bytes.has_value());
    // Index 2 is the ö after G and r, two bytes in UTF-8 but one here.
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[2]), 0xF6);
    EXPECT_EQ(Cp1252ToUtf8(*bytes), text);
}

TEST(Win1252, RefusesWhatItCannotHold)
{
    EXPECT_FALSE(Utf8ToCp1252("Ω").has_value());
    EXPECT_FALSE(Utf8ToCp1252("\xC3").has_value());  // cut sequence
    EXPECT_EQ(Utf8ToCp1252Lossy("aΩb"), "a?b");
    // An overlong "é" and a surrogate are malformed, not characters to map.
    EXPECT_FALSE(Utf8ToCp1252("\xC1\xA9").has_value());
    EXPECT_FALSE(Utf8ToCp1252("\xE0\x83\xA9").has_value());
    EXPECT_FALSE(Utf8ToCp1252("\xED\xA0\x80").has_value());
    // Two malformed bytes give two marks. The literal is split because b would otherwise be read
    // as a further hex digit.
    EXPECT_EQ(Utf8ToCp1252Lossy("a\xC1\xA9" "b"), "a??b");
}

TEST(Win1252, UnassignedBytesStayControls)
{
    std::string b(1, static_cast<char>(0x81));
    EXPECT_EQ(Cp1252ToUtf8(b), "\xC2\x81");
    EXPECT_EQ(Utf8ToCp1252("\xC2\x81").value(), b);
}
