#pragma once
// A data folder holding one detective with records of every kind, as a few
// earlier runs leave it, and a snapshot of its bytes to prove afterwards
// that a fault damaged nothing that was there.
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "support/MessageRecorder.h"
#include "users/Session.h"
#include "users/UserStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace faults {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every regular file of a folder by name, with its bytes.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot TakeSnapshot(const fs::path& dir)
{
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file())
            s[e.path().filename().string()] = ReadBytes(e.path());
    return s;
}

inline tTeleStat TeleRecord(int safe, int maxLen)
{
    tTeleStat r;
    r.Mode = 1;
    r.StartTime = EncodeDate(2005, 3, 10) + 0.5;
    r.TrialCount = 10;
    r.SafeLength = safe;
    r.MinLength = 3;
    r.MaxLength = static_cast<std::uint16_t>(maxLen);
    r.TrialsPerLength[3] = 6;
    r.HitsPerLength[3] = 4;
    return r;
}
inline tBmpSndStat MemoRecord(int safe)
{
    tBmpSndStat r;
    r.Mode = 2;
    r.StartTime = EncodeDate(2005, 3, 10) + 0.5;
    r.TrialCount = 10;
    r.SafeLength = safe;
    r.MinLength = 1;
    r.MaxLength = 4;
    r.TrialsPerLength[2] = 10;
    r.HitsPerLength[2] = 7;
    return r;
}
template <typename Kat> Kat KatRecord()
{
    Kat r;
    r.StartTime = EncodeDate(2005, 3, 10) + 0.5;
    r.Queries = {0, 2, 2, 2, 2};
    r.Hits = {0, 2, 1, 1, 0};
    return r;
}

// count records of every kind, as one run collects them.
inline void FillSessionResults(int count)
{
    SessionResults = std::make_unique<tSessionResults>();
    for (int i = 0; i < count; ++i) {
        SessionResults->TeleResults.push_back(std::make_unique<tTeleStat>(TeleRecord(4 + i % 3, 6)));
        SessionResults->MemoResults.push_back(std::make_unique<tBmpSndStat>(MemoRecord(2 + i % 2)));
        SessionResults->WortResults.push_back(std::make_unique<tWortKatStat>(KatRecord<tWortKatStat>()));
        SessionResults->BildResults.push_back(std::make_unique<tBmpKatStat>(KatRecord<tBmpKatStat>()));
    }
}

class FaultFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("quorvel-faults-" + std::to_string(rd()));
        fs::create_directories(root_ / "data");
        DataDir = WithTrailingBackslash((root_ / "data").string());
        ResetSession();
        const double now = EncodeDate(2005, 3, 10) + 0.25;
        SetClockSource([now] { return now; });
        SessionStart = EncodeDate(2005, 3, 10) + 0.5;
    }
    void TearDown() override
    {
        SetClockSource(nullptr);
        ResetSession();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void ResetSession()
    {
        UserList.clear();
        CurrentUser = nullptr;
        CurrentUserName = "-";
        UserFilePath.clear();
        SessionResults.reset();
        Summary.reset();
    }

    // Anna with her files and one earlier run's records of every kind, as
    // the door screen and a closing main window leave them.
    void MakeDetectiveWithHistory(const std::string& name = "Anna")
    {
        CurrentUserName = name;
        ASSERT_TRUE(LoadUserFile());
        auto user = std::make_unique<tUser>();
        user->Name = name;
        user->DoorIndex = 1;
        ASSERT_TRUE(CreateUserFiles(*user));
        UserList.push_back(std::move(user));
        ASSERT_TRUE(SaveUserFile());
        CurrentUser = UserList.front().get();
        FillSessionResults(2);
        ASSERT_TRUE(WriteSessionResults(*CurrentUser));
        ASSERT_TRUE(SaveUserFile());
        ResetSession();
        messages_.clear();
    }

    // Logs the detective in as the door screen does.
    bool LogIn(const std::string& name = "Anna")
    {
        CurrentUserName = name;
        if (!LoadUserFile())
            return false;
        CurrentUser = FindUser(name);
        return CurrentUser != nullptr;
    }

    fs::path Data(const std::string& name) const { return root_ / "data" / name; }

    fs::path root_;
    MessageRecorder messages_;
};

} // namespace faults
