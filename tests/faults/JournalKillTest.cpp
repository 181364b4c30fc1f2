// A run killed with SIGKILL at any moment: after any finished series, or at
// any single write of its closing. The next start must find every finished
// series in the record files exactly once, counted once in the summaries,
// and the files exactly as an undisturbed closing leaves them; no temporary
// file stays, and the other detective's files are untouched.
//
// The kill is placed deterministically: this binary provides its own
// fflush, fsync, rename, unlink and remove, which do the real work and then,
// once armed in the child, count the step and kill the process at the step
// the case names.
#include "FaultFixture.h"

#include "core/Durable.h"
#include "users/RecordFiles.h"
#include "users/SessionJournal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace faults;

namespace {
bool gArmed = false;
int gStep = 0;
int gKillAt = -1;
int gRenames = 0;

void afterStep()
{
    if (!gArmed)
        return;
    ++gStep;
    if (gStep == gKillAt)
        raise(SIGKILL);
}

template <typename F> F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
int fflush(FILE* f)
{
    static auto fn = real<int (*)(FILE*)>("fflush");
    int r = fn(f);
    if (f)
        afterStep();
    return r;
}
int fsync(int fd)
{
    static auto fn = real<int (*)(int)>("fsync");
    int r = fn(fd);
    afterStep();
    return r;
}
int rename(const char* from, const char* to)
{
    static auto fn = real<int (*)(const char*, const char*)>("rename");
    int r = fn(from, to);
    if (gArmed)
        ++gRenames;
    afterStep();
    return r;
}
int unlink(const char* path)
{
    static auto fn = real<int (*)(const char*)>("unlink");
    int r = fn(path);
    afterStep();
    return r;
}
int remove(const char* path)
{
    static auto fn = real<int (*)(const char*)>("remove");
    int r = fn(path);
    afterStep();
    return r;
}
}

namespace {

// The series of the run, in the order they are finished; each joins
// SessionResults and is journaled at once, as the chains do.
constexpr int kSeries = 6;
void FinishSeries(int i)
{
    tSessionResults& r = *SessionResults;
    switch (i % 4) {
    case 0:
        r.TeleResults.push_back(std::make_unique<tTeleStat>(TeleRecord(5 + i, 9)));
        CurrentUser->TeleStartLen[1] = 4 + i;
        break;
    case 1:
        r.MemoResults.push_back(std::make_unique<tBmpSndStat>(MemoRecord(3)));
        CurrentUser->MemoStartLen[2] = 2;
        break;
    case 2:
        // The same bytes as the records of the earlier run at the end of
        // the file: only this run's part of the file may count as written.
        r.WortResults.push_back(std::make_unique<tWortKatStat>(KatRecord<tWortKatStat>()));
        break;
    default:
        r.BildResults.push_back(std::make_unique<tBmpKatStat>(KatRecord<tBmpKatStat>()));
        break;
    }
    WriteSessionJournal(*CurrentUser);
}

class JournalKill : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        MakeDetectiveWithHistory("Ben");
        MakeDetectiveWithHistory("Anna");
        // A month later: closing starts new monthly files next to the old.
        SessionStart = EncodeDate(2005, 4, 2) + 0.5;
        before_ = TakeSnapshot(root_ / "data");
    }

    void RestoreBefore()
    {
        for (const auto& e : fs::directory_iterator(root_ / "data"))
            fs::remove(e.path());
        for (const auto& [name, bytes] : before_)
            WriteBytes(Data(name), bytes);
    }

    struct ChildEnd {
        bool killed = false;
        int steps = 0;
        int renames = 0;
    };

    // A child logs Anna in, finishes `series` series and, when `close` is
    // set, runs the closing writes; it is killed after `series` series
    // (killAt 0) or at step killAt of the closing.
    ChildEnd RunChild(int series, bool close, int killAt)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return {};
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (!LogIn())
                _exit(3);
            SessionResults = std::make_unique<tSessionResults>();
            for (int i = 0; i < series; ++i)
                FinishSeries(i);
            if (!close)
                raise(SIGKILL);
            gKillAt = killAt;
            gArmed = true;
            bool ok = WriteSessionResults(*CurrentUser) && SaveUserFile() && RemoveSessionJournal("Anna");
            gArmed = false;
            int report[2] = {gStep, gRenames};
            ssize_t n = write(fds[1], report, sizeof report);
            (void)n;
            _exit(ok ? 0 : 4);
        }
        ::close(fds[1]);
        int report[2] = {0, 0};
        ssize_t got = read(fds[0], report, sizeof report);
        ::close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ChildEnd end;
        end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (got == static_cast<ssize_t>(sizeof report)) {
            end.steps = report[0];
            end.renames = report[1];
        }
        return end;
    }

    // The next login: leftovers go and the journal is completed.
    void StartAgain(bool expectRecovery)
    {
        ResetSession();
        messages_.clear();
        EXPECT_EQ(RecoverSessionJournal("Anna"), expectRecovery ? JournalRecovery::Recovered : JournalRecovery::None);
        ASSERT_TRUE(LogIn());
        if (expectRecovery) {
            ASSERT_EQ(messages_.texts().size(), 1u);
            EXPECT_EQ(messages_.texts()[0], "Die Ergebnisse der unterbrochenen Sitzung von Anna wurden gespeichert.");
            EXPECT_EQ(messages_.messages()[0].kind, mtInformation);
        } else {
            EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
        }
    }

    // The files an undisturbed run of `series` series leaves.
    Snapshot Expected(int series)
    {
        RestoreBefore();
        ChildEnd end = RunChild(series, true, -1);
        EXPECT_FALSE(end.killed);
        Snapshot s = TakeSnapshot(root_ / "data");
        RestoreBefore();
        return s;
    }

    void ExpectSameFiles(const Snapshot& expected, const std::string& label)
    {
        const Snapshot now = TakeSnapshot(root_ / "data");
        for (const auto& [name, bytes] : now) {
            ASSERT_TRUE(expected.count(name)) << label << ": left behind " << name;
            EXPECT_TRUE(bytes == expected.at(name)) << label << ": " << name << " differs (" << bytes.size()
                                                    << " bytes, expected " << expected.at(name).size() << ")";
        }
        for (const auto& [name, bytes] : expected)
            EXPECT_TRUE(now.count(name)) << label << ": missing " << name;
        for (const char* ben : {"Ben.mnu", "BenTS.dat", "BenBS.dat", "BenWS.dat", "BenBK.dat", "BenTS_05_03.dat"})
            EXPECT_EQ(now.at(ben), before_.at(ben)) << label << ": " << ben;
    }

    Snapshot before_;
};

TEST_F(JournalKill, UndisturbedClosingLeavesNoJournalAndCountsEverySeriesOnce)
{
    Snapshot expected = Expected(kSeries);
    EXPECT_FALSE(expected.count("Anna.jnl"));
    // Two telephone series, two sequence, one of each keep-track kind.
    EXPECT_EQ(expected.at("AnnaTS_05_04.dat").size(), 2 * kTeleRecordSize);
    EXPECT_EQ(expected.at("AnnaBS_05_04.dat").size(), 2 * kMemoRecordSize);
    EXPECT_EQ(expected.at("AnnaWS_05_04.dat").size(), kKatRecordSize);
    EXPECT_EQ(expected.at("AnnaBK_05_04.dat").size(), kKatRecordSize);
    EXPECT_EQ(expected.at("AnnaTS_05_03.dat"), before_.at("AnnaTS_05_03.dat"));
    ResetSession();
    for (const auto& [name, bytes] : expected)
        WriteBytes(Data(name), bytes);
    ASSERT_TRUE(LogIn());
    // Two earlier telephone series of mode 1 and the two of this run.
    EXPECT_EQ(Summary.TeleSessions[1], 4.0);
    EXPECT_EQ(Summary.MemoSessions[2], 4.0);
    EXPECT_EQ(Summary.WortSessions[1], 3.0);
    EXPECT_EQ(Summary.BildSessions[4], 3.0);
    EXPECT_EQ(CurrentUser->TeleStartLen[1], 8);
}

// Killed after 1..kSeries finished series, before closing.
TEST_F(JournalKill, AfterEachFinishedSeriesTheNextStartWritesThem)
{
    for (int series = 1; series <= kSeries; ++series) {
        SCOPED_TRACE("killed after series " + std::to_string(series));
        Snapshot expected = Expected(series);
        ChildEnd end = RunChild(series, false, 0);
        ASSERT_TRUE(end.killed);
        ASSERT_TRUE(fs::exists(Data("Anna.jnl")));
        StartAgain(true);
        ExpectSameFiles(expected, "after series " + std::to_string(series));
        RestoreBefore();
    }
}

// Killed right after each single write step of the closing: a flush of
// record bytes, a file sync, a rename, the removal of the journal.
TEST_F(JournalKill, AtEveryWriteStepOfClosingTheNextStartCompletesIt)
{
    Snapshot expected = Expected(kSeries);
    // How many steps the closing takes.
    ChildEnd dry = RunChild(kSeries, true, -1);
    ASSERT_FALSE(dry.killed);
    // Four record files, four summaries and the user file at least.
    ASSERT_GE(dry.steps, 4 + 2 * 5);
    ASSERT_GE(dry.renames, 5);
    RestoreBefore();

    int recovered = 0;
    for (int step = 1; step <= dry.steps; ++step) {
        SCOPED_TRACE("killed at closing step " + std::to_string(step) + " of " + std::to_string(dry.steps));
        ChildEnd end = RunChild(kSeries, true, step);
        ASSERT_TRUE(end.killed);
        bool journalLeft = fs::exists(Data("Anna.jnl"));
        recovered += journalLeft ? 1 : 0;
        StartAgain(journalLeft);
        ExpectSameFiles(expected, "step " + std::to_string(step));
        RestoreBefore();
    }
    // Only the very last step (the journal's removal) leaves nothing to do.
    EXPECT_GE(recovered, dry.steps - 2);
    std::printf("[ figures  ] closing steps killed: %d, completed from the journal: %d\n", dry.steps, recovered);
}

// Killed once more while the next start completes the journal: the start
// after that completes it again, without writing anything twice.
TEST_F(JournalKill, KilledWhileCompletingTheJournalIsCompletedAgain)
{
    Snapshot expected = Expected(kSeries);
    ChildEnd end = RunChild(kSeries, false, 0);
    ASSERT_TRUE(end.killed);
    const Snapshot withJournal = TakeSnapshot(root_ / "data");

    for (int step = 1;; ++step) {
        SCOPED_TRACE("recovery killed at step " + std::to_string(step));
        for (const auto& e : fs::directory_iterator(root_ / "data"))
            fs::remove(e.path());
        for (const auto& [name, bytes] : withJournal)
            WriteBytes(Data(name), bytes);
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            gKillAt = step;
            gArmed = true;
            RecoverSessionJournal("Anna");
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        bool killed = WIFSIGNALED(status);
        StartAgain(fs::exists(Data("Anna.jnl")));
        ExpectSameFiles(expected, "recovery step " + std::to_string(step));
        if (!killed)
            break;
        ASSERT_LT(step, 200);
    }
}

TEST(Journal, RecordsAlreadyWrittenCountsOnlyThisRunsPart)
{
    const std::string a(4, 'a'), b(4, 'b');
    struct Case {
        const char* what;
        std::string file;
        std::uint64_t base;
        std::vector<std::string> records;
        std::size_t expected;
    };
    const Case cases[] = {
        {"nothing appended", a + a, 8, {a, b}, 0},
        {"first appended", a + a + a, 8, {a, b}, 1},
        {"all appended", a + a + a + b, 8, {a, b}, 2},
        {"same bytes before the run do not count", a + a, 8, {a}, 0},
        {"file replaced: the end decides", b + a, 12, {a, b}, 1},
        {"new file", "", 0, {a}, 0},
        {"partial record ignored", a + a + "aa", 4, {a, b}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordsAlreadyWritten(c.file, c.base, 4, c.records), c.expected) << c.what;
}

TEST(Journal, DamagedBytesAreRefused)
{
    tSessionJournal j;
    j.name = "Anna";
    j.sessionStart = 38400.5;
    j.kinds.push_back({"/d/AnnaTS_05_04.dat", 1400, 4, {"abcd", "efgh"}});
    j.files.emplace_back("/d/Anna.mnu", "user");
    const std::string bytes = EncodeJournal(j);
    tSessionJournal back;
    ASSERT_TRUE(DecodeJournal(bytes, back));
    EXPECT_EQ(back.kinds.at(0).records.at(1), "efgh");
    EXPECT_EQ(back.kinds.at(0).base, 1400u);
    EXPECT_EQ(back.files.at(0).second, "user");
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(DecodeJournal(bytes.substr(0, cut), back)) << cut;
    std::string flipped = bytes;
    flipped[20] ^= 1;
    EXPECT_FALSE(DecodeJournal(flipped, back));
}

} // namespace

namespace {
TEST_F(FaultFixture, LeftoversOfTheDetectiveGoAtHisLoginOthersOnlyWhenOld)
{
    const std::pair<const char*, bool> files[] = {
        {"Anna.mnu.tmp", true},          {"AnnaTS.dat.tmp", true}, {"AnnaBK_05_04.dat.tmp", true},
        {"Anna.jnl.tmp", true},          {"Ben.mnu.tmp", false},   {"AnnaT.mnu.tmp", false},
        {"AnnaTS_05_TS.dat.tmp", false}, {"user.lst.tmp", false},  {"Anna.mnu", false},
    };
    for (const auto& [name, gone] : files)
        WriteBytes(Data(name), "x");
    EXPECT_EQ(RemoveDetectiveLeftovers("Anna"), 4);
    for (const auto& [name, gone] : files)
        EXPECT_EQ(fs::exists(Data(name)), !gone) << name;

    // At start, only leftovers too old to belong to a write under way.
    EXPECT_EQ(RemoveAtomicWriteLeftovers(DataDir, 120), 0);
    fs::last_write_time(Data("Ben.mnu.tmp"), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    EXPECT_EQ(RemoveAtomicWriteLeftovers(DataDir, 120), 1);
    EXPECT_FALSE(fs::exists(Data("Ben.mnu.tmp")));
    EXPECT_TRUE(fs::exists(Data("user.lst.tmp")));
    EXPECT_TRUE(fs::exists(Data("Anna.mnu")));
}
} // namespace
