// The 71 pictures: present under the program's spelling, valid 24-bit BMP,
// scenes on the 800 x 600 design with their calm and light places where the
// windows put text, and keep-track variants that differ from each other.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "InstallationFiles.h"

using namespace datatest;

namespace {

// A decoded 24-bit bottom-up or top-down BMP, read by the offsets of the
// BITMAPFILEHEADER (14 bytes) and BITMAPINFOHEADER (40 bytes).
struct Bmp {
    bool ok = false;
    std::string why;
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> rgb; // row-major, top row first

    double luminance(int x, int y) const
    {
        const auto& p = rgb[static_cast<std::size_t>(y * width + x)];
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    double meanLuminance(int x0, int y0, int w, int h) const
    {
        double s = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                s += luminance(x, y);
        return s / (w * h);
    }
};

Bmp ReadBmp(const std::filesystem::path& p)
{
    Bmp b;
    const std::string f = ReadFile(p);
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') {
        b.why = "no BM signature";
        return b;
    }
    if (U32(f, 2) != f.size()) {
        b.why = "file size field " + std::to_string(U32(f, 2)) + " != " + std::to_string(f.size());
        return b;
    }
    const std::uint32_t dataOffset = U32(f, 10);
    const std::uint32_t infoSize = U32(f, 14);
    const std::int32_t w = I32(f, 18), h = I32(f, 22);
    if (infoSize < 40 || w <= 0 || h == 0 || U16(f, 26) != 1) {
        b.why = "bad info header";
        return b;
    }
    if (U16(f, 28) != 24) {
        b.why = "bits per pixel " + std::to_string(U16(f, 28));
        return b;
    }
    if (U32(f, 30) != 0) {
        b.why = "compressed";
        return b;
    }
    const int rows = std::abs(h);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    if (dataOffset < 14 + infoSize || dataOffset + stride * rows > f.size()) {
        b.why = "pixel data outside the file";
        return b;
    }
    b.width = w;
    b.height = rows;
    b.rgb.resize(static_cast<std::size_t>(w * rows));
    for (int r = 0; r < rows; ++r) {
        const int y = h > 0 ? rows - 1 - r : r; // positive height: bottom-up
        const std::size_t at = dataOffset + stride * r;
        for (int x = 0; x < w; ++x) {
            const auto px = [&](int i) { return static_cast<int>(static_cast<unsigned char>(f[at + x * 3 + i])); };
            b.rgb[static_cast<std::size_t>(y * w + x)] = {px(2), px(1), px(0)};
        }
    }
    b.ok = true;
    return b;
}

std::filesystem::path Bmps() { return LayoutDir() / "BMP"; }

// Mean absolute colour difference of two equally sized pictures, 0..255.
double Difference(const Bmp& a, const Bmp& b)
{
    double s = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        for (int c = 0; c < 3; ++c)
            s += std::abs(a.rgb[i][c] - b.rgb[i][c]);
    return s / (3.0 * a.rgb.size());
}

} // namespace

TEST(Pictures, EveryRequiredNameIsAValid24BitBmp)
{
    for (const auto& name : RequiredPictures()) {
        SCOPED_TRACE(name);
        const auto path = Bmps() / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << "missing under the exact spelling";
        const Bmp b = ReadBmp(path);
        EXPECT_TRUE(b.ok) << b.why;
    }
}

TEST(Pictures, DoorPictureIsFoundUnderBothSpellings)
{
    // The main window asks for "Tueren2.bmp", the start-up check for
    // "tueren2.bmp": one file must answer both lookups.
    EXPECT_EQ(FindNoCase(Bmps(), "Tueren2.bmp"), FindNoCase(Bmps(), "tueren2.bmp"));
    EXPECT_FALSE(FindNoCase(Bmps(), "Tueren2.bmp").empty());
}

TEST(Pictures, ScenesAreDrawnOnTheDesignSize)
{
    for (const char* name : {"tueren2.bmp", "schluessel.bmp", "Titel.bmp", "Credits.bmp", "beach.bmp", "Wolken.bmp",
                             "Sterne.bmp", "Hintergrund.bmp"}) {
        SCOPED_TRACE(name);
        const Bmp b = ReadBmp(Bmps() / name);
        ASSERT_TRUE(b.ok) << b.why;
        EXPECT_EQ(b.width, 800);
        EXPECT_EQ(b.height, 600);
    }
}

TEST(Pictures, DoorSceneKeepsTextPlacesDarkAndDoorsOnTheClickAreas)
{
    const Bmp b = ReadBmp(Bmps() / "tueren2.bmp");
    ASSERT_TRUE(b.ok) << b.why;
    // White heading "Arbeit" at (49, 36) and the instruction at (227, 56).
    EXPECT_LT(b.meanLuminance(49, 36, 150, 40), 70);
    EXPECT_LT(b.meanLuminance(227, 56, 450, 26), 70);
    const int doorLeft[4] = {49, 227, 407, 586};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // White door names over the door tops at y = 152.
        EXPECT_LT(b.meanLuminance(doorLeft[i] + 20, 152, 129, 16), 60);
        // The door leaf fills its click area: its colour differs clearly from
        // the wall just outside the frame.
        const auto& inside = b.rgb[static_cast<std::size_t>(420 * 800 + doorLeft[i] + 5)];
        const auto& wall = b.rgb[static_cast<std::size_t>(420 * 800 + doorLeft[i] - 20)];
        EXPECT_GT(std::abs(inside[0] - wall[0]) + std::abs(inside[1] - wall[1]) + std::abs(inside[2] - wall[2]), 60);
    }
}

TEST(Pictures, KeySceneHasBlankLightTagsUnderTheNames)
{
    const Bmp b = ReadBmp(Bmps() / "schluessel.bmp");
    ASSERT_TRUE(b.ok) << b.why;
    const int tagLeft[4] = {99, 278, 457, 637};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Black names are written on the tags: light and even.
        EXPECT_GT(b.meanLuminance(tagLeft[i] + 3, 333, 97, 17), 225);
    }
    // White heading and instructions at the top.
    EXPECT_LT(b.meanLuminance(40, 40, 720, 55), 70);
}

TEST(Pictures, KeepTrackVariantsOfAGroupDifferClearly)
{
    const std::map<std::string, std::array<const char*, 4>> groups = {
        {"Abdruck", {"Abdruck_1.bmp", "Abdruck_2.bmp", "Abdruck_3.bmp", "Abdruck_4.bmp"}},
        {"Hemd", {"Hemd_1.bmp", "Hemd_2.bmp", "Hemd_3.bmp", "Hemd_4.bmp"}},
        {"Hut", {"Hut_1.bmp", "Hut_2.bmp", "Hut_3.bmp", "Hut_4.bmp"}},
        {"KOFFER", {"KOFFER_1.BMP", "KOFFER_2.BMP", "KOFFER_3.BMP", "KOFFER_4.BMP"}},
        {"LKW", {"LKW_1.bmp", "LKW_2.bmp", "LKW_3.bmp", "LKW_4.bmp"}},
        {"Mann", {"Mann_1.bmp", "Mann_2.bmp", "Mann_3.bmp", "Mann_4.bmp"}},
        {"Schluessel", {"Schluessel_1.bmp", "Schluessel_2.bmp", "Schluessel_3.bmp", "Schluessel_4.bmp"}},
        {"Schuh", {"Schuh_1.bmp", "Schuh_2.bmp", "Schuh_3.bmp", "Schuh_4.bmp"}},
        {"S", {"S_1.bmp", "S_2.bmp", "S_3.bmp", "S_4.bmp"}},
        {"TASCHE", {"TASCHE_1.BMP", "TASCHE_2.BMP", "TASCHE_3.BMP", "tasche_4.bmp"}},
        {"Tuch", {"Tuch_1.bmp", "Tuch_2.bmp", "Tuch_3.bmp", "Tuch_4.bmp"}},
    };
    for (const auto& [group, files] : groups) {
        std::vector<Bmp> pics;
        for (const char* f : files) {
            pics.push_back(ReadBmp(Bmps() / f));
            ASSERT_TRUE(pics.back().ok) << f << ": " << pics.back().why;
        }
        for (int i = 0; i < 4; ++i) {
            // One size per group, so a query dialog shows them alike.
            EXPECT_EQ(pics[i].width, pics[0].width) << files[i];
            EXPECT_EQ(pics[i].height, pics[0].height) << files[i];
            for (int j = i + 1; j < 4; ++j)
                EXPECT_GT(Difference(pics[i], pics[j]), 8.0) << files[i] << " vs " << files[j];
        }
    }
}

TEST(Pictures, FaxFramesAreEqualSizedAndDistinct)
{
    const Bmp a = ReadBmp(Bmps() / "FAX.BMP"), b = ReadBmp(Bmps() / "FAX1.BMP"), c = ReadBmp(Bmps() / "FAX2.BMP");
    ASSERT_TRUE(a.ok && b.ok && c.ok);
    EXPECT_EQ(a.width, 128);
    EXPECT_EQ(a.height, 128);
    ASSERT_EQ(b.rgb.size(), a.rgb.size());
    ASSERT_EQ(c.rgb.size(), a.rgb.size());
    EXPECT_GT(Difference(a, b), 1.0);
    EXPECT_GT(Difference(b, c), 1.0);
}
