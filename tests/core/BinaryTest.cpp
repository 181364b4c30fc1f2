/*
 * Pins the exact bytes that ByteWriter produces and has ByteReader take them back, including input
 * that is too short.
 */
#include "core/Binary.h"

#include <gtest/gtest.h>

TEST(Binary, WritesLittleEndianWithoutPadding)
{
    ByteWriter w;
    w.i16(-2);
    w.u32(0x01020304);
    w.f64(1.0);
    // 2 + 4 + 8 bytes. 1.0 is 0x3FF0000000000000, so its top bytes F0 and 3F come last.
    ASSERT_EQ(w.size(), 14u);
    const std::string& b = w.bytes();
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xFE);
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[2]), 0x04);
    EXPECT_EQ(static_cast<unsigned char>(b[13]), 0x3F);
    EXPECT_EQ(static_cast<unsigned char>(b[12]), 0xF0);
}

TEST(Binary, NameFieldIsLengthPlus255)
{
    ByteWriter w;
    w.nameField("Jürgen");
    ASSERT_EQ(w.size(), kNameFieldSize);
    // The ü is stored as the single byte 0xFC, hence length 6.
    EXPECT_EQ(w.bytes()[0], 6);
    EXPECT_EQ(static_cast<unsigned char>(w.bytes()[2]), 0xFC);
    ByteReader r(w.bytes());
    EXPECT_EQ(r.nameField(), "Jürgen");
    EXPECT_FALSE(r.failed());
}

TEST(Binary, LongNameIsCut)
{
    ByteWriter w;
    w.nameField(std::string(300, 'a'));
    ByteReader r(w.bytes());
    EXPECT_EQ(r.nameField(), std::string(255, 'a'));
}

TEST(Binary, ReadingPastTheEndFails)
{
    std::string two("\x01\x02", 2);
    ByteReader r(two);
    EXPECT_EQ(r.u16(), 0x0201);
    // Both bytes are used up, so this read yields zero and sets the failure.
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.nameField(), "");
}
