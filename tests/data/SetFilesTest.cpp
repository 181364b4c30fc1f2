// "std.cfg" and "bmp.cfg" read back by the byte offsets of their layout,
// independently of the writer: row count before column count, 256-byte
// fields, intro lines, the 104-byte settings block at the end.
#include <gtest/gtest.h>

#include <set>

#include "InstallationFiles.h"

using namespace datatest;

namespace {

constexpr std::size_t kField = 256;
constexpr std::size_t kSettings = 104;

struct Set {
    std::string name;
    std::uint16_t rows = 0, cols = 0;
    std::vector<std::vector<std::string>> cells; // [row][col], 0-based, raw Windows-1252
    std::vector<std::string> intro;
};

struct SetFile {
    bool ok = false;
    std::string why;
    std::vector<Set> sets;
    std::int32_t displayTime = 0;
    std::string reserved;
};

// A field: length byte, that many characters; the rest is filler.
bool Field(const std::string& f, std::size_t& at, std::string& out)
{
    if (at + kField > f.size())
        return false;
    const auto len = static_cast<unsigned char>(f[at]);
    out = f.substr(at + 1, len);
    at += kField;
    return true;
}

SetFile Parse(const std::string& f)
{
    SetFile r;
    if (f.size() < 2 + kSettings) {
        r.why = "too short";
        return r;
    }
    const std::uint16_t count = U16(f, 0);
    std::size_t at = 2;
    for (int s = 0; s < count; ++s) {
        Set set;
        if (!Field(f, at, set.name) || at + 4 > f.size()) {
            r.why = "set " + std::to_string(s) + " cut short";
            return r;
        }
        set.rows = U16(f, at);     // offset 256 in the record
        set.cols = U16(f, at + 2); // offset 258
        at += 4;
        set.cells.assign(set.rows, std::vector<std::string>(set.cols));
        for (int row = 0; row < set.rows; ++row)
            for (int col = 0; col < set.cols; ++col)
                if (!Field(f, at, set.cells[row][col])) {
                    r.why = "cells cut short";
                    return r;
                }
        if (at + 4 > f.size()) {
            r.why = "no intro count";
            return r;
        }
        const std::int32_t lines = I32(f, at);
        at += 4;
        for (int i = 0; i < lines; ++i) {
            std::string line;
            if (!Field(f, at, line)) {
                r.why = "intro cut short";
                return r;
            }
            set.intro.push_back(line);
        }
        r.sets.push_back(set);
    }
    if (f.size() - at != kSettings) {
        r.why = std::to_string(f.size() - at) + " bytes after the sets instead of the settings block";
        return r;
    }
    r.displayTime = I32(f, at);
    r.reserved = f.substr(at + 4);
    r.ok = true;
    return r;
}

std::string Cfg(const char* name) { return ReadFile(LayoutDir() / name); }

// The shape every set must have for the windows: 4 categories of 4 items,
// heading "Name", German articles, distinct items, a story.
void ExpectWellFormed(const Set& s)
{
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.rows, 6);
    ASSERT_EQ(s.cols, 5);
    EXPECT_FALSE(s.name.empty());
    EXPECT_EQ(s.cells[0][0], "Name");
    const std::set<std::string> articles = {"der", "die", "das"};
    std::set<std::string> items;
    for (int c = 1; c < 5; ++c) {
        EXPECT_FALSE(s.cells[0][c].empty());
        EXPECT_TRUE(articles.count(s.cells[1][c])) << "article '" << s.cells[1][c] << "'";
        for (int r = 2; r < 6; ++r) {
            EXPECT_FALSE(s.cells[r][c].empty());
            EXPECT_TRUE(items.insert(s.cells[r][c]).second) << "item twice: " << s.cells[r][c];
        }
    }
    // No label of column 1 may equal an item: the category lookup scans it.
    for (int r = 2; r < 6; ++r)
        EXPECT_FALSE(items.count(s.cells[r][0])) << s.cells[r][0];
    EXPECT_GE(s.intro.size(), 3u);
}

} // namespace

TEST(SetFiles, WordSetsFollowTheLayout)
{
    const SetFile f = Parse(Cfg("std.cfg"));
    ASSERT_TRUE(f.ok) << f.why;
    EXPECT_GE(f.sets.size(), 8u);
    for (const auto& s : f.sets)
        ExpectWellFormed(s);
    EXPECT_EQ(f.displayTime, 1500);
    EXPECT_EQ(f.reserved, std::string(100, '\0'));
}

TEST(SetFiles, WordTextIsWindows1252)
{
    const SetFile f = Parse(Cfg("std.cfg"));
    ASSERT_TRUE(f.ok) << f.why;
    // The first set holds "München": ü is the single byte 0xFC.
    ASSERT_FALSE(f.sets.empty());
    EXPECT_EQ(f.sets[0].cells[2][2], "M\xFC" "nchen");
}

TEST(SetFiles, PictureSetsNameExistingPictures)
{
    const SetFile f = Parse(Cfg("bmp.cfg"));
    ASSERT_TRUE(f.ok) << f.why;
    EXPECT_GE(f.sets.size(), 6u);
    EXPECT_EQ(f.displayTime, 1500);
    EXPECT_EQ(f.reserved, std::string(100, '\0'));
    for (const auto& s : f.sets) {
        ExpectWellFormed(s);
        if (s.rows != 6 || s.cols != 5)
            continue;
        // The picture window loads BmpDir + item + ".bmp".
        for (int r = 2; r < 6; ++r)
            for (int c = 1; c < 5; ++c)
                EXPECT_FALSE(FindNoCase(LayoutDir() / "BMP", s.cells[r][c] + ".bmp").empty())
                    << s.name << ": no picture for " << s.cells[r][c];
    }
}
