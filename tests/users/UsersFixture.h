/*
 * Gives tests a data folder of their own and resets the global state that the user code works on.
 * SetUp creates the folder, points DataDir at it and stops the clock at 10 March 2005; TearDown
 * undoes this and deletes the folder. The byte helpers write into a string that already has its
 * full size, so tests can build an expected file without the code under test.
 */
#pragma once
// A fresh data folder and a clean detective state for every test, and
// helpers that lay out file bytes by offset.
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "support/MessageRecorder.h"
#include "users/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace users_test {

inline void Put16(std::string& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
// The low byte comes first: -999, cast to unsigned, is 0xFFFFFC19 and is stored as 19 FC FF FF.
inline void Put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutF64(std::string& b, std::size_t at, double v)
{
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
// A 256-byte name field holding an ASCII text.
inline void PutName(std::string& b, std::size_t at, const std::string& text)
{
    // A length byte comes before the text, so at most 255 bytes fit. The rest of the field is left
    // alone and must already be zero.
    b[at] = static_cast<char>(text.size());
    b.replace(at + 1, text.size(), text);
}

// A file that cannot be opened reads as an empty string, so use fs::exists to tell a missing file
// from an empty one.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// A telephone-number record of mode, safe length and longest length.
inline std::unique_ptr<tTeleStat> Tele(int mode, int safe, int maxLen, double start)
{
    auto r = std::make_unique<tTeleStat>();
    r->Mode = static_cast<std::int16_t>(mode);
    r->SafeLength = safe;
    r->MaxLength = static_cast<std::uint16_t>(maxLen);
    r->StartTime = start;
    r->TrialCount = 10;
    r->TrialsPerLength[3] = 4;
    // Keeps at least one hit, even for a safe length of 0.
    r->HitsPerLength[3] = static_cast<std::uint16_t>(safe > 0 ? safe : 1);
    return r;
}

class UsersFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        // The random number keeps test programs running side by side out of each other's folders.
        root_ = std::filesystem::temp_directory_path() / ("quorvel-users-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "data");
        DataDir = WithTrailingBackslash((root_ / "data").string());
        UserList.clear();
        // Points into UserList, so it is reset along with it.
        CurrentUser = nullptr;
        CurrentUserName = "-";
        UserFilePath.clear();
        SessionResults.reset();
        Summary.reset();
        SetToday(2005, 3, 10);
        SessionStart = EncodeDate(2005, 3, 10) + 0.5;
    }
    void TearDown() override
    {
        SetClockSource(nullptr);
        UserList.clear();
        CurrentUser = nullptr;
        SessionResults.reset();
        // With an error code, a failed clean-up does not throw.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void SetToday(int y, int m, int d)
    {
        double now = EncodeDate(y, m, d) + 0.25;
        // The lambda holds a fixed value, so time stands still until the next call.
        SetClockSource([now] { return now; });
    }
    std::string Data(const std::string& name) const { return DataDir + name; }

    std::filesystem::path root_;
    MessageRecorder messages_;
};

} // namespace users_test
