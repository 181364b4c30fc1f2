// The repair at the next login and a closing that cannot write follow the
// same rules as every other write: only the detective's own files, by their
// names in the data folder, no link, no second name, nothing outside; a
// journal that is not his is set aside; results that cannot be written are
// told, kept and completed by the next login exactly once. Readers (export,
// Verlauf) take each of his record files once, whatever the lists say.
#include "FaultFixture.h"
#include "support/ChildReport.h"

#include "core/Durable.h"
#include "results/export/ExportWriter.h"
#include "results/progress/Progress.h"
#include "users/RecordFiles.h"
#include "users/SessionJournal.h"
#include "users/UserFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace faults;

namespace {

// Anna (and Ben beside her) with one earlier run; this run is a month
// later, so closing starts new monthly files.
class Recovery : public FaultFixture {
protected:
    void SetUp() override
    {
        FaultFixture::SetUp();
        fs::create_directories(root_ / "outside");
        fs::create_directories(root_ / "kept");
        SetSafeKeepingFolder((root_ / "kept").string());
        MakeDetectiveWithHistory("Ben");
        MakeDetectiveWithHistory("Anna");
        SessionStart = EncodeDate(2005, 4, 2) + 0.5;
    }
    void TearDown() override
    {
        SetSafeKeepingFolder("");
        FaultFixture::TearDown();
    }

    // A run of Anna that finished `count` series of every kind and ended
    // without closing: its journal is all it left.
    void RunKilledAfterSeries(int count)
    {
        ASSERT_TRUE(LogIn());
        FillSessionResults(count);
        ASSERT_TRUE(WriteSessionJournal(*CurrentUser));
        ResetSession();
        messages_.clear();
    }

    // The files an undisturbed closing of the same run leaves; the data
    // folder is put back as it was afterwards.
    Snapshot ClosedUndisturbed(int count)
    {
        const Snapshot before = TakeSnapshot(fs::path(DataDir));
        fs::remove(fs::path(DataDir) / "Anna.jnl");
        EXPECT_TRUE(LogIn());
        FillSessionResults(count);
        EXPECT_TRUE(WriteSessionResults(*CurrentUser) && SaveUserFile());
        ResetSession();
        Snapshot s = TakeSnapshot(fs::path(DataDir));
        Restore(fs::path(DataDir), before);
        messages_.clear();
        return s;
    }

    static void Restore(const fs::path& dir, const Snapshot& files)
    {
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        for (const auto& [name, bytes] : files)
            WriteBytes(dir / name, bytes);
    }

    static void ExpectSame(const Snapshot& now, const Snapshot& expected)
    {
        for (const auto& [name, bytes] : expected) {
            ASSERT_TRUE(now.count(name)) << "missing " << name;
            EXPECT_TRUE(now.at(name) == bytes) << name << " differs";
        }
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(expected.count(name)) << "left behind " << name;
    }

    std::string Export(ExportKind kind)
    {
        tExportRequest request;
        request.FilePath = (root_ / "outside" / "export.txt").string();
        request.DataDir = DataDir;
        request.Kind = kind;
        std::string error;
        EXPECT_TRUE(WriteExportFile(request, *CurrentUser, nullptr, error)) << error;
        return ReadBytes(root_ / "outside" / "export.txt");
    }

    static std::size_t Lines(const std::string& text)
    {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
};

// ---- where the repair writes ----

// The data folder copied to a new place, the old one kept: the series of a
// run killed in the new folder land in the new folder's files, and the old
// folder does not change by one byte.
TEST_F(Recovery, AMovedDataFolderIsRepairedInItselfAndTheOldOneStaysUntouched)
{
    const fs::path oldDir = root_ / "data";
    const fs::path newDir = root_ / "moved";
    fs::copy(oldDir, newDir);
    const Snapshot oldBefore = TakeSnapshot(oldDir);
    DataDir = WithTrailingBackslash(newDir.string());

    const Snapshot expected = ClosedUndisturbed(2);
    RunKilledAfterSeries(2);
    ASSERT_TRUE(fs::exists(newDir / "Anna.jnl"));
    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::Recovered);
    EXPECT_TRUE(TakeSnapshot(oldDir) == oldBefore) << "the old folder was written";
    ExpectSame(TakeSnapshot(newDir), expected);

    // Export and Verlauf of the new folder see the series, each once.
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Lines(Export(ExportKind::Span)), 1u + 4u + 4u);
    const tProgressRecords progress = ReadProgressRecords(*CurrentUser, DataDir, nullptr, Today());
    EXPECT_EQ(progress.Tele.size(), 4u);
    EXPECT_EQ(progress.Wort.size(), 4u);
    EXPECT_TRUE(progress.Problems.empty()) << ::testing::PrintToString(progress.Problems);
}

// A record path of the user file that leads out of the data folder: the
// repair appends to the file of that name in the data folder; the outside
// file is neither cut nor appended to.
TEST_F(Recovery, ARecordPathLeadingOutsideIsRepairedInTheDataFolder)
{
    const fs::path outside = root_ / "outside" / "AnnaWS_05_03.dat";
    WriteBytes(outside, std::string(27, 'x'));
    std::vector<std::unique_ptr<tUser>> users;
    ASSERT_EQ(ParseUserFile(ReadBytes(Data("Anna.mnu")), users), UserFileStatus::Ok);
    users[0]->WortCurrent.Path = outside.string();
    users[0]->WortFiles.back() = outside.string();
    WriteBytes(Data("Anna.mnu"), EncodeUserFile(users));
    SessionStart = EncodeDate(2005, 3, 20) + 0.5; // the same month: the current file is appended to
    const std::size_t before = ReadBytes(Data("AnnaWS_05_03.dat")).size();

    RunKilledAfterSeries(1);
    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::Recovered);
    EXPECT_EQ(ReadBytes(outside), std::string(27, 'x'));
    EXPECT_EQ(ReadBytes(Data("AnnaWS_05_03.dat")).size(), before + kKatRecordSize);
}

// Anna's record file replaced by a second hard link to an outside file
// (with a broken tail, which the repair would cut): nothing outside is cut
// or appended to, and the message names the real cause.
TEST_F(Recovery, AHardLinkedRecordFileIsNeitherCutNorAppendedTo)
{
    SessionStart = EncodeDate(2005, 3, 20) + 0.5;
    RunKilledAfterSeries(1);
    const fs::path outside = root_ / "outside" / "victim.bin";
    WriteBytes(outside, ReadBytes(Data("AnnaWS_05_03.dat")) + "xy");
    fs::remove(Data("AnnaWS_05_03.dat"));
    fs::create_hard_link(outside, Data("AnnaWS_05_03.dat"));
    const std::string victim = ReadBytes(outside);

    FileFault fault = FileFault::Other;
    EXPECT_EQ(RecoverSessionJournal("Anna", &fault), JournalRecovery::Failed);
    EXPECT_EQ(fault, FileFault::Shape);
    EXPECT_EQ(ReadBytes(outside), victim);
    ASSERT_EQ(messages_.texts().size(), 1u);
    const std::string text = messages_.texts()[0];
    EXPECT_NE(text.find("AnnaWS_05_03.dat"), std::string::npos) << text;
    EXPECT_NE(text.find("Die Datei ist auch unter einem anderen Namen gespeichert"), std::string::npos) << text;
    EXPECT_EQ(text.find("Platz"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(Data("Anna.jnl"))) << "the journal stays for a later try";
}

// ---- journals that are not the detective's ----

struct CraftCase {
    const char* what;
    std::function<void(tSessionJournal&, const fs::path& root)> craft;
};

class CraftedJournal : public Recovery, public ::testing::WithParamInterface<CraftCase> {};

// A journal laid down under Anna's name (its checksum is easy to compute)
// that names anything but her own files is set aside, told, and nothing is
// written: not her files, not Ben's, not outside.
TEST_P(CraftedJournal, IsSetAsideAndNothingIsWritten)
{
    RunKilledAfterSeries(1);
    std::string bytes = ReadBytes(Data("Anna.jnl"));
    tSessionJournal journal;
    ASSERT_TRUE(DecodeJournal(bytes, journal));
    GetParam().craft(journal, root_);
    WriteBytes(Data("Anna.jnl"), EncodeJournal(journal));
    const Snapshot before = TakeSnapshot(root_ / "data");
    const Snapshot outside = TakeSnapshot(root_ / "outside");

    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::None);
    Snapshot after = TakeSnapshot(root_ / "data");
    ASSERT_TRUE(after.count("Anna.jnl.beiseite")) << "set aside under its own name";
    EXPECT_TRUE(after.at("Anna.jnl.beiseite") == before.at("Anna.jnl"));
    after.erase("Anna.jnl.beiseite");
    Snapshot expected = before;
    expected.erase("Anna.jnl");
    ExpectSame(after, expected);
    EXPECT_TRUE(TakeSnapshot(root_ / "outside") == outside);
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].starts_with("Die Zwischenspeicherung " + Data("Anna.jnl").string() +
                                                 " wurde nicht übernommen, denn "))
        << messages_.texts()[0];
    EXPECT_EQ(messages_.messages()[0].kind, mtWarning);
    // The login goes on as usual.
    EXPECT_TRUE(LogIn());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraftedJournal,
    ::testing::Values(
        CraftCase{"anotherName", [](tSessionJournal& j, const fs::path&) { j.name = "Ben"; }},
        CraftCase{"recordsIntoBensFile",
                  [](tSessionJournal& j, const fs::path& root) {
                      j.kinds[0].path = (root / "data" / "BenTS_05_03.dat").string();
                  }},
        CraftCase{"recordsOutside",
                  [](tSessionJournal& j, const fs::path& root) {
                      j.kinds[0].path = (root / "outside" / "victim.dat").string();
                  }},
        CraftCase{"recordsOfTheWrongSize", [](tSessionJournal& j, const fs::path&) { j.kinds[0].recordSize = 26; }},
        CraftCase{"userFileOfBen",
                  [](tSessionJournal& j, const fs::path& root) {
                      j.files.back().first = (root / "data" / "Ben.mnu").string();
                  }},
        CraftCase{"emptyUserFile",
                  [](tSessionJournal& j, const fs::path&) { j.files.back().second = EncodeUserFile({}); }},
        CraftCase{"summaryOfBen",
                  [](tSessionJournal& j, const fs::path& root) {
                      j.files[0].first = (root / "data" / "BenTS.dat").string();
                  }},
        CraftCase{"summaryOutside",
                  [](tSessionJournal& j, const fs::path& root) {
                      j.files[1].first = (root / "outside" / "AnnaBS.dat").string() + "x";
                  }},
        CraftCase{"anExtraFile",
                  [](tSessionJournal& j,
                     const fs::path& root) { j.files.emplace_back((root / "data" / "user.lst").string(), ""); }}),
    [](const auto& info) { return std::string(info.param.what); });

// A journal older than what the user file says was written since (kept on
// one computer while another ran the detective) would take his later
// results back: it is set aside.
TEST_F(Recovery, AJournalOlderThanTheUserFileIsSetAside)
{
    RunKilledAfterSeries(1);
    const std::string journal = ReadBytes(Data("Anna.jnl"));
    fs::remove(Data("Anna.jnl"));
    SessionStart = EncodeDate(2005, 4, 3) + 0.5;
    ASSERT_TRUE(LogIn());
    FillSessionResults(1);
    ASSERT_TRUE(WriteSessionResults(*CurrentUser) && SaveUserFile());
    ResetSession();
    WriteBytes(root_ / "kept" / "Anna.jnl", journal);
    const Snapshot before = TakeSnapshot(root_ / "data");
    messages_.clear();

    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::None);
    ExpectSame(TakeSnapshot(root_ / "data"), before);
    EXPECT_TRUE(fs::exists(root_ / "kept" / "Anna.jnl.beiseite"));
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_NE(messages_.texts()[0].find("seither wurde eine spätere Sitzung von Anna gespeichert"), std::string::npos)
        << messages_.texts()[0];
}

// ---- a closing that cannot write ----

// What the child of a closing reports.
struct Closing {
    bool started = false;
    bool written = false;
    std::vector<std::string> messages;
};

// The closing of a run with `count` series of every kind in a child whose
// files cannot grow beyond `limit` bytes (a write past it fails as on a full
// disk); the run journaled its series while there was room. `answers`
// answer the offers to try again, and `makeRoom` lifts the limit at the
// offer whose number it gives.
Closing CloseInChild(rlim_t limit, int count, std::vector<int> answers, int makeRoom,
                     const std::function<bool()>& logIn)
{
    const std::optional<std::string> reported = RunInChild([&](int) {
        std::string report;
        MessageRecorder recorder;
        int asked = 0;
        SetXMsgHandler([&](const std::string& text, int kind, int buttons, int) -> int {
            report += text + "\x1f";
            (void)kind;
            if (buttons != mbYesNo)
                return mrOk;
            ++asked;
            if (asked == makeRoom) {
                rlimit rl{RLIM_INFINITY, RLIM_INFINITY};
                setrlimit(RLIMIT_FSIZE, &rl);
            }
            return asked <= static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(asked - 1)] : mrNo;
        });
        SetShowMessageHandler([&](const std::string& text) { report += text + "\x1f"; });
        if (logIn()) {
            FillSessionResults(count);
            WriteSessionJournal(*CurrentUser);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{limit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &rl);
            const bool written = CloseOutSession(*CurrentUser, true);
            report = std::string("started\x1f") + (written ? "1" : "0") + "\x1f" + report;
        }
        return report;
    });
    const std::string text = reported.value_or(std::string());
    Closing out;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\x1f', start);
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (parts.size() >= 2 && parts[0] == "started") {
        out.started = true;
        out.written = parts[1] == "1";
        out.messages.assign(parts.begin() + 2, parts.end());
    }
    return out;
}

// A full disk at closing: the user is told what could not be written, where
// and what to do, the results are kept, and an offer to try again follows.
// Declined, the next login after room is made finds every series exactly
// once; accepted after making room, the closing itself writes them.
TEST_F(Recovery, AFullDiskAtClosingIsToldKeptAndCompletedExactlyOnce)
{
    struct Case {
        const char* what;
        rlim_t limit;
        std::vector<int> answers;
        int makeRoom;
        bool writtenAtClosing;
    };
    const Case cases[] = {
        {"nothing fits, declined", 0, {mrNo}, 0, false},
        {"nothing fits, tried again in vain, declined", 0, {mrYes, mrNo}, 0, false},
        {"the sequence records do not fit, declined", 2000, {mrNo}, 0, false},
        {"the user file does not fit, declined", 3300, {mrNo}, 0, false},
        {"room made, tried again", 2000, {mrYes}, 1, true},
    };
    const Snapshot expected = ClosedUndisturbed(3);
    const Snapshot start = TakeSnapshot(root_ / "data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(root_ / "data", start);
        fs::remove_all(root_ / "kept");
        ResetSession();

        Closing out = CloseInChild(c.limit, 3, c.answers, c.makeRoom, [this] { return LogIn(); });
        ASSERT_TRUE(out.started);
        EXPECT_EQ(out.written, c.writtenAtClosing);
        bool told = false;
        for (const std::string& m : out.messages) {
            if (!m.starts_with("Die Ergebnisse dieser Sitzung von Anna konnten nicht gespeichert werden."))
                continue;
            told = true;
            EXPECT_NE(m.find("Nicht geschrieben werden konnte: " + DataDir + "Anna"), std::string::npos) << m;
            // A file-size limit fails as "too big", a full disk as "full": the same advice.
            EXPECT_TRUE(m.find("(Die Datei ist zu groß)") != std::string::npos ||
                        m.find("(Der Datenträger ist voll)") != std::string::npos)
                << m;
            EXPECT_NE(m.find("Bitte schaffen Sie Platz auf dem Datenträger"), std::string::npos) << m;
            EXPECT_NE(m.find("aufbewahrt und werden bei der nächsten Anmeldung von Anna gespeichert."),
                      std::string::npos)
                << m;
            EXPECT_TRUE(m.ends_with("Möchten Sie es jetzt noch einmal versuchen?")) << m;
        }
        EXPECT_TRUE(told) << ::testing::PrintToString(out.messages);
        if (c.writtenAtClosing) {
            EXPECT_EQ(out.messages.back(), "Die Ergebnisse dieser Sitzung von Anna wurden gespeichert.");
        } else {
            EXPECT_TRUE(fs::exists(Data("Anna.jnl")) || fs::exists(root_ / "kept" / "Anna.jnl"));
            // Room is made; the next login completes the run.
            ResetSession();
            messages_.clear();
            EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::Recovered);
        }
        EXPECT_FALSE(fs::exists(Data("Anna.jnl")));
        EXPECT_FALSE(fs::exists(root_ / "kept" / "Anna.jnl"));
        ExpectSame(TakeSnapshot(root_ / "data"), expected);
    }
}

// The data folder gone at closing (a USB stick pulled): told, kept in the
// safe-keeping folder, and completed by the login after it is back.
TEST_F(Recovery, ADataFolderGoneAtClosingIsKeptElsewhereAndCompletedLater)
{
    const Snapshot expected = ClosedUndisturbed(2);
    ASSERT_TRUE(LogIn());
    FillSessionResults(2);
    ASSERT_TRUE(WriteSessionJournal(*CurrentUser));
    fs::rename(root_ / "data", root_ / "pulled");
    messages_.answer(mrNo);
    EXPECT_FALSE(CloseOutSession(*CurrentUser, true));
    ASSERT_FALSE(messages_.texts().empty());
    const std::string m = messages_.texts().back();
    EXPECT_NE(m.find("Bitte prüfen Sie, ob der Datenträger mit dem Datenordner angeschlossen"), std::string::npos) << m;
    EXPECT_NE(m.find((root_ / "kept" / "Anna.jnl").string()), std::string::npos) << m;
    EXPECT_TRUE(fs::exists(root_ / "kept" / "Anna.jnl"));

    fs::rename(root_ / "pulled", root_ / "data");
    ResetSession();
    messages_.clear();
    EXPECT_EQ(RecoverSessionJournal("Anna"), JournalRecovery::Recovered);
    EXPECT_FALSE(fs::exists(root_ / "kept" / "Anna.jnl"));
    ExpectSame(TakeSnapshot(root_ / "data"), expected);
}

// ---- readers trust no list ----

// A user file that lists its own record file twice, another detective's file
// and a file outside: the export and Verlauf read each own file once and
// nothing else.
TEST_F(Recovery, ListsWithDuplicatesAndForeignFilesAreReadOnceAndOnlyOwn)
{
    ASSERT_TRUE(LogIn());
    const std::string spanBefore = Export(ExportKind::Span);
    const std::string katBefore = Export(ExportKind::KeepTrack);
    ResetSession();
    WriteBytes(root_ / "outside" / "AnnaXS_05_03.dat", std::string(700, '\0'));
    std::vector<std::unique_ptr<tUser>> users;
    ASSERT_EQ(ParseUserFile(ReadBytes(Data("Anna.mnu")), users), UserFileStatus::Ok);
    tUser& u = *users[0];
    u.TeleFiles.push_back(u.TeleFiles.front());
    u.TeleFiles.push_back((root_ / "elsewhere" / "AnnaTS_05_03.dat").string());
    u.TeleFiles.push_back(Data("BenTS_05_03.dat").string());
    u.TeleFiles.push_back((root_ / "outside" / "AnnaXS_05_03.dat").string());
    u.WortFiles.push_back(Data("AnnaBK_05_03.dat").string()); // her own, but of another kind
    u.WortFiles.push_back(Data("BenWS_05_03.dat").string());
    WriteBytes(Data("Anna.mnu"), EncodeUserFile(users));

    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Export(ExportKind::Span), spanBefore);
    EXPECT_EQ(Export(ExportKind::KeepTrack), katBefore);
    const tProgressRecords progress = ReadProgressRecords(*CurrentUser, DataDir, nullptr, Today());
    EXPECT_EQ(progress.Tele.size(), 2u);
    EXPECT_EQ(progress.Wort.size(), 2u);
    EXPECT_EQ(progress.Bild.size(), 2u);
    EXPECT_EQ(progress.Problems.size(), 4u) << ::testing::PrintToString(progress.Problems);
}

} // namespace
