// A data folder that stops taking bytes while the results of a run are
// written at closing, and one that takes none at all. The detective's files
// must stay readable and whole, the failure is told in a German message
// ("Fehler ..."), and the next run must log in and write as usual.
#include "FaultFixture.h"
#include "support/ChildReport.h"

#include "users/RecordFiles.h"
#include "users/SessionJournal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace faults;

namespace {

struct ClosingOutcome {
    bool started = false; // the child ran at all
    bool wrote = false;   // WriteSessionResults
    bool saved = false;   // SaveUserFile
    std::vector<std::string> messages;
};

std::string escapeLine(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return out;
}

// The closing sequence of the main window for a run that finished
// `records` series of every kind, in a child process whose files cannot
// grow beyond `limit` bytes. A write past the limit fails with EFBIG as a
// full disk fails with ENOSPC: the bytes up to the limit land, the rest not.
ClosingOutcome CloseRunWithFileLimit(rlim_t limit, int records, const std::function<bool()>& logIn,
                                     MessageRecorder& recorder)
{
    const std::optional<std::string> reported = RunInChild([&](int) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        std::string report;
        if (logIn()) {
            recorder.clear();
            FillSessionResults(records);
            bool wrote = WriteSessionResults(*CurrentUser);
            bool saved = wrote && SaveUserFile();
            report = std::string("started\n") + (wrote ? "1" : "0") + "\n" + (saved ? "1" : "0") + "\n";
            for (const std::string& m : recorder.texts())
                report += escapeLine(m) + "\n";
        }
        return report;
    });
    const std::string text = reported.value_or(std::string());

    ClosingOutcome out;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() >= 3 && lines[0] == "started") {
        out.started = true;
        out.wrote = lines[1] == "1";
        out.saved = lines[2] == "1";
        out.messages.assign(lines.begin() + 3, lines.end());
    }
    return out;
}

bool IsRecordFile(const std::string& name, std::size_t& recordSize)
{
    if (name.find("_05_") == std::string::npos)
        return false;
    if (name.find("TS_") != std::string::npos)
        recordSize = kTeleRecordSize;
    else if (name.find("BS_") != std::string::npos)
        recordSize = kMemoRecordSize;
    else
        recordSize = kKatRecordSize;
    return true;
}

// What a write failure at closing may leave: every file that was there is
// either as it was or, for a record file, the old bytes followed by whole
// records; nothing else lies about.
void ExpectNothingDamaged(const Snapshot& before, const Snapshot& after)
{
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name)) << "left behind: " << name;
    for (const auto& [name, old] : before) {
        ASSERT_TRUE(after.count(name)) << "lost: " << name;
        const std::string& now = after.at(name);
        std::size_t recordSize = 0;
        if (IsRecordFile(name, recordSize)) {
            EXPECT_EQ(now.substr(0, old.size()), old) << name;
            EXPECT_EQ(now.size() % recordSize, 0u) << name << " holds a partial record";
        } else if (name.ends_with(".dat")) {
            // Summary files are replaced whole or not at all.
            EXPECT_EQ(now.size(), old.size()) << name;
        } else if (now != old) {
            // The user file too: when it changed, it is complete and reads.
            EXPECT_GT(now.size(), 0u) << name;
        }
    }
}

class FullDataFolder : public FaultFixture,
                       public ::testing::WithParamInterface<std::pair<const char*, rlim_t>> {};

TEST_P(FullDataFolder, ClosingKeepsEveryFileWholeAndTheNextRunWrites)
{
    MakeDetectiveWithHistory();
    const Snapshot before = TakeSnapshot(root_ / "data");
    const rlim_t limit = GetParam().second;

    ClosingOutcome out = CloseRunWithFileLimit(limit, 5, [this] { return LogIn(); }, messages_);
    ASSERT_TRUE(out.started) << "the child could not log in";

    if (out.wrote && out.saved) {
        EXPECT_TRUE(out.messages.empty());
    } else if (!out.wrote) {
        // A record that cannot be appended is not reported; summaries that
        // cannot be rewritten are.
        for (const std::string& m : out.messages)
            EXPECT_TRUE(m.starts_with("Fehler beim Erstellen von Dateien")) << m;
    } else {
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_TRUE(out.messages[0].starts_with("Fehler")) << out.messages[0];
    }
    const Snapshot after = TakeSnapshot(root_ / "data");
    ExpectNothingDamaged(before, after);
    if (!out.wrote) {
        // The user file is not rewritten after a failed write.
        EXPECT_EQ(after.at("Anna.mnu"), before.at("Anna.mnu"));
    }

    // The next run, with room again, logs in and writes its records.
    ResetSession();
    messages_.clear();
    ASSERT_TRUE(LogIn()) << ::testing::PrintToString(messages_.texts());
    FillSessionResults(1);
    EXPECT_TRUE(WriteSessionResults(*CurrentUser));
    EXPECT_TRUE(SaveUserFile());
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    ResetSession();
    ASSERT_TRUE(LogIn());
    for (const auto& [name, bytes] : TakeSnapshot(root_ / "data")) {
        std::size_t recordSize = 0;
        if (IsRecordFile(name, recordSize)) {
            EXPECT_EQ(bytes.size() % recordSize, 0u) << name;
        }
    }
}

// Limits chosen around the sizes the closing writes: a summary file (68 or
// 72 bytes), the two-record files (1400 telephone, 3248 sequence bytes), the
// user file (about 3 kB with its four lists) and plenty.
INSTANTIATE_TEST_SUITE_P(Limits, FullDataFolder,
                         ::testing::Values(std::pair<const char*, rlim_t>{"nothing", 0},
                                           std::pair<const char*, rlim_t>{"halfSummary", 40},
                                           std::pair<const char*, rlim_t>{"summariesOnly", 100},
                                           std::pair<const char*, rlim_t>{"teleMidRecord", 2000},
                                           std::pair<const char*, rlim_t>{"teleTwoMore", 2900},
                                           std::pair<const char*, rlim_t>{"memoMidRecord", 5000},
                                           std::pair<const char*, rlim_t>{"userFileCut", 3300},
                                           std::pair<const char*, rlim_t>{"plenty", 1 << 20}),
                         [](const auto& info) { return std::string(info.param.first); });

// The summary counts a series only once its record is in the file: of five
// telephone records, two more fit before the file may grow no further, and
// the third, cut off, is taken out of the file again.
TEST_F(FaultFixture, TheSummaryCountsOnlyRecordsThatReachedTheFile)
{
    MakeDetectiveWithHistory();
    const std::optional<std::string> report = RunInChild([this](int) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (!LogIn())
            return std::string("no login");
        const double before = Summary.TeleSessions[1];
        FillSessionResults(5);
        rlimit rl{2 * kTeleRecordSize + 2 * kTeleRecordSize + 100, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &rl);
        const bool wrote = WriteSessionResults(*CurrentUser);
        return std::string(wrote ? "wrote " : "failed ") +
               std::to_string(static_cast<int>(Summary.TeleSessions[1] - before));
    });
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, "failed 2");
    EXPECT_EQ(ReadBytes(Data("AnnaTS_05_03.dat")).size(), 4 * kTeleRecordSize);
}

// A real full file system: a 64 kB tmpfs mounted in a private mount
// namespace of a child. Needs root with mount rights; skipped elsewhere.
TEST_F(FaultFixture, FullTmpfsLeavesTheFilesWhole)
{
    fs::path mnt = root_ / "tmpfs";
    fs::create_directories(mnt);
    const std::optional<std::string> reported = RunInChild([&](int) {
        std::string report;
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) {
            report = "skip";
        } else {
            DataDir = WithTrailingBackslash(mnt.string());
            MakeDetectiveWithHistory();
            Snapshot before = TakeSnapshot(mnt);
            // Fill the rest of the file system.
            WriteBytes(mnt / "filler", std::string(80 * 1024, 'x'));
            bool in = LogIn();
            messages_.clear();
            FillSessionResults(20);
            bool wrote = in && WriteSessionResults(*CurrentUser);
            bool saved = wrote && SaveUserFile();
            fs::remove(mnt / "filler");
            Snapshot after = TakeSnapshot(mnt);
            bool whole = true;
            for (const auto& [name, old] : before) {
                std::size_t recordSize = 0;
                const std::string& now = after[name];
                if (IsRecordFile(name, recordSize))
                    whole = whole && now.substr(0, old.size()) == old && now.size() % recordSize == 0;
                else if (!wrote)
                    whole = whole && now == old;
            }
            for (const auto& [name, bytes] : after)
                whole = whole && before.count(name);
            ResetSession();
            bool again = LogIn();
            report = std::string(in ? "in " : "notin ") + (wrote ? "wrote " : "failed ") + (saved ? "saved " : "-") +
                     (whole ? "whole " : "damaged ") + (again ? "again" : "nologin");
        }
        return report;
    });
    ASSERT_TRUE(reported.has_value());
    const std::string& text = *reported;
    if (text == "skip")
        GTEST_SKIP() << "no rights to mount a tmpfs here";
    EXPECT_EQ(text, "in failed -whole again");
}

// Root writes through permission bits, so a read-only folder is made with
// the immutable attribute: nothing in it can be created, changed, renamed or
// removed, not even by root.
class ImmutableDataFolder : public FaultFixture {
protected:
    bool SetImmutable(bool on)
    {
        std::string cmd = std::string("chattr -R ") + (on ? "+i " : "-i ") + "'" + (root_ / "data").string() +
                          "' 2>/dev/null";
        return std::system(cmd.c_str()) == 0;
    }
    void TearDown() override
    {
        SetImmutable(false);
        FaultFixture::TearDown();
    }
};

TEST_F(ImmutableDataFolder, LoginWorksAndClosingFailsWithoutDamage)
{
    MakeDetectiveWithHistory();
    const Snapshot before = TakeSnapshot(root_ / "data");
    if (!SetImmutable(true))
        GTEST_SKIP() << "the file system here has no immutable attribute";

    ASSERT_TRUE(LogIn()) << "reading needs no write";
    EXPECT_TRUE(messages_.texts().empty());
    FillSessionResults(3);
    // The record files cannot be opened for appending: no message, the
    // closing goes on to the credits without rewriting the user file.
    EXPECT_FALSE(WriteSessionResults(*CurrentUser));
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    // Saving the user file fails with its message.
    EXPECT_FALSE(SaveUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].text.starts_with("Fehler")) << messages_.messages()[0].text;
    EXPECT_EQ(messages_.messages()[0].kind, mtError);

    SetImmutable(false);
    EXPECT_EQ(TakeSnapshot(root_ / "data"), before);
}

// The program's closing on a read-only folder: it says that nothing could be
// written and why, keeps the results in the user's own folder, and the first
// login once the folder takes bytes again writes them.
TEST_F(ImmutableDataFolder, ClosingSaysNothingWasWrittenAndTheResultsAreKept)
{
    MakeDetectiveWithHistory();
    const fs::path kept = root_ / "kept";
    SetSafeKeepingFolder(kept.string());
    if (!SetImmutable(true)) {
        SetSafeKeepingFolder("");
        GTEST_SKIP() << "the file system here has no immutable attribute";
    }
    ASSERT_TRUE(LogIn());
    FillSessionResults(2);
    messages_.answer(mrNo);
    EXPECT_FALSE(CloseOutSession(*CurrentUser, true));
    ASSERT_FALSE(messages_.messages().empty());
    const RecordedMessage last = messages_.messages().back();
    EXPECT_EQ(last.kind, mtConfirmation);
    EXPECT_TRUE(last.text.starts_with("Die Ergebnisse dieser Sitzung von Anna konnten nicht gespeichert werden.\n\r"
                                      "Nicht geschrieben werden konnte: " +
                                      DataDir + "AnnaTS_05_03.dat (Keine Berechtigung).\n\r"
                                      "Der Datenordner ist schreibgeschützt."))
        << last.text;
    EXPECT_NE(last.text.find("Die Ergebnisse sind in " + (kept / "Anna.jnl").string() + " aufbewahrt"),
              std::string::npos)
        << last.text;

    SetImmutable(false);
    ResetSession();
    messages_.clear();
    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::Recovered);
    SetSafeKeepingFolder("");
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Summary.TeleSessions[1], 4.0) << "each series counted once";
    EXPECT_EQ(ReadBytes(Data("AnnaTS_05_03.dat")).size(), 4 * kTeleRecordSize);
}

TEST_F(ImmutableDataFolder, NewDetectiveCannotBeCreatedAndIsToldSo)
{
    if (!SetImmutable(true))
        GTEST_SKIP() << "the file system here has no immutable attribute";
    CurrentUserName = "Ben";
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].text.starts_with("Fehler")) << messages_.messages()[0].text;
    SetImmutable(false);
    EXPECT_TRUE(fs::is_empty(root_ / "data"));
}

// The data folder's place taken by a file: every write fails as on a
// folder that does not exist and cannot be made.
TEST_F(FaultFixture, DataFolderReplacedByAFile)
{
    fs::remove_all(root_ / "data");
    WriteBytes(root_ / "data", "not a folder");
    CurrentUserName = "Anna";
    EXPECT_FALSE(LoadUserFile());
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].kind, mtError);
    EXPECT_TRUE(messages_.messages()[0].text.starts_with("Fehler")) << messages_.messages()[0].text;
    EXPECT_EQ(ReadBytes(root_ / "data"), "not a folder");
}

} // namespace
