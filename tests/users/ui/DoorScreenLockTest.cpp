// Two programs on one data folder, as two users logged in at once on one
// machine have them: the same detective may be worked for by one program
// only, and detectives created at the same moment must all stay on their
// keys. The other program is this test binary started again in the role
// the environment variable QUORVEL_DOOR_CHILD gives it; the two step in turn
// through marker files, so the outcome does not depend on timing.
#include "support/ChildReport.h"
#include "users/UsersFixture.h"

#include "platform/DataLocks.h"
#include "users/SessionJournal.h"
#include "users/ui/TTuerDlg.h"
#include "users/UserList.h"
#include "users/UserStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace users_test;
namespace fs = std::filesystem;

namespace {

const char* const kChildVar = "QUORVEL_DOOR_CHILD";

bool waitFor(const fs::path& marker, int ms = 20000)
{
    for (int waited = 0; waited < ms; waited += 10) {
        if (fs::exists(marker))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Written beside and renamed into place: a marker that exists has its
// whole text.
void mark(const fs::path& marker, const std::string& text = "")
{
    fs::path part = marker;
    part += ".part";
    WriteFile(part.string(), text);
    fs::rename(part, marker);
}

// The other program: "<role>|<data folder>|<marker folder>|<key>|<name>".
// hold: holds the detective's lock until killed or told to release it.
// add: shows the keys as the door screen does, then creates a detective
// at the key when told to, pausing with the list locked until told to go on.
TEST(DoorScreenChild, PlaysTheOtherProgram)
{
    const char* request = std::getenv(kChildVar);
    if (!request)
        GTEST_SKIP() << "only run as the other program of the door screen's lock tests";
    std::vector<std::string> part;
    std::stringstream in(request);
    for (std::string s; std::getline(in, s, '|');)
        part.push_back(s);
    ASSERT_EQ(part.size(), 5u);
    DataDir = part[1];
    const fs::path markers = part[2];
    const int key = std::stoi(part[3]);
    const std::string name = part[4];
    MessageRecorder messages;

    if (part[0] == "hold") {
        // Another computer, when the test names one; its heartbeat runs
        // while it waits, as the program's does in its event loop.
        if (const char* other = std::getenv("QUORVEL_DOOR_IDENTITY")) {
            const std::string id = other;
            datalocks::SetMachineIdentity(
                datalocks::MachineIdentity{id.substr(0, id.find('/')), id.substr(id.find('/') + 1)});
        }
        if (const char* stale = std::getenv("QUORVEL_DOOR_STALE"))
            datalocks::SetStaleAfterSeconds(std::atoi(stale));
        ASSERT_EQ(datalocks::LockDetective(DataDir, name).state, datalocks::LockState::Locked);
        mark(markers / ("locked-" + name), datalocks::ThisMachine().host);
        for (int waited = 0; waited < 60000 && !fs::exists(markers / ("release-" + name)); waited += 10) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        datalocks::ReleaseDetective();
        return;
    }
    TTuerDlg dlg;
    dlg.LoadUserNames();
    mark(markers / ("viewed-" + name));
    ASSERT_TRUE(waitFor(markers / ("go-" + name)));
    TTuerDlg::SetNameInput([&name](QWidget*, const QString&, const QString&) { return QString::fromStdString(name); });
    TTuerDlg::SetUserListLockedHook([&] {
        mark(markers / ("locked-" + name));
        waitFor(markers / ("release-" + name));
    });
    bool added = dlg.AddUser(key);
    std::string report = added ? "added" : "refused";
    for (const std::string& t : messages.texts())
        report += "\n" + t;
    mark(markers / ("result-" + name), report);
    datalocks::ReleaseDetective();
}

class TwoPrograms : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        markers_ = root_ / "markers";
        fs::create_directories(markers_);
        TTuerDlg::SetNameInput([this](QWidget*, const QString&, const QString&) { return answer_; });
    }
    void TearDown() override
    {
        for (QProcess* p : children_) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        TTuerDlg::SetNameInput(nullptr);
        datalocks::ReleaseDetective();
        datalocks::SetStaleAfterSeconds(0);
        UsersFixture::TearDown();
    }

    void Start(const std::string& role, int key, const std::string& name,
               const std::vector<std::pair<QString, QString>>& extraEnv = {}, const QString& wrapper = {},
               const QStringList& wrapperArgs = {})
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVar, QString::fromStdString(role + "|" + DataDir + "|" + markers_.string() + "|" +
                                                     std::to_string(key) + "|" + name));
        for (const auto& [k, v] : extraEnv)
            env.insert(k, v);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        const QStringList filter{"--gtest_filter=DoorScreenChild.PlaysTheOtherProgram"};
        if (wrapper.isEmpty())
            p->start(QCoreApplication::applicationFilePath(), filter);
        else
            p->start(wrapper, wrapperArgs);
        ASSERT_TRUE(p->waitForStarted(10000));
        children_.push_back(p);
    }
    void MakeAnna()
    {
        answer_ = "Anna";
        {
            TTuerDlg creator;
            ASSERT_TRUE(creator.Opened(1));
        }
        datalocks::ReleaseDetective();
        UserList.clear();
        CurrentUser = nullptr;
    }
    bool Marked(const std::string& marker) { return waitFor(markers_ / marker); }
    std::string Result(const std::string& name)
    {
        EXPECT_TRUE(Marked("result-" + name));
        return ReadFile((markers_ / ("result-" + name)).string());
    }

    fs::path markers_;
    std::vector<QProcess*> children_;
    QString answer_;
};

TEST_F(TwoPrograms, TheSameDetectiveIsRefusedUntilTheOtherProgramEnds)
{
    MakeAnna();

    Start("hold", 1, "Anna");
    ASSERT_TRUE(Marked("locked-Anna"));
    messages_.clear();
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_FALSE(dlg.Opened(1));
    EXPECT_FALSE(dlg.LoggedIn());
    EXPECT_EQ(CurrentUser, nullptr);
    ASSERT_EQ(messages_.texts().size(), 1u);
    const std::string text = messages_.texts()[0];
    EXPECT_TRUE(text.starts_with("Der Detektiv Anna ist bereits in einem anderen Quorvel-Programm angemeldet "
                                 "(auf diesem Computer, seit "))
        << text;
    EXPECT_NE(text.find(").\n\rBitte beenden Sie zuerst das andere Programm oder wählen Sie einen anderen "
                        "Detektiv!\n\rWurde das andere Programm nicht ordentlich beendet, ist der Detektiv "
                        "spätestens 3 Minuten danach wieder frei."),
              std::string::npos)
        << text;

    // A program killed while it held the lock does not block him for good.
    children_.back()->kill();
    children_.back()->waitForFinished(5000);
    messages_.clear();
    EXPECT_TRUE(dlg.Opened(1));
    EXPECT_TRUE(dlg.LoggedIn());
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    EXPECT_EQ(datalocks::LockedDetective(), "Anna");
}

// The other program runs on another computer (another host name and machine
// identity) and is killed: its lock is judged by the age its heartbeat keeps
// fresh, so it holds while that program runs and ends a bounded time after.
class OtherComputer : public TwoPrograms {
protected:
    static constexpr int kStale = 3;

    // Logs Anna in; the message (if any) in text.
    bool TryAnna(std::string& text)
    {
        messages_.clear();
        UserList.clear();
        CurrentUser = nullptr;
        TTuerDlg dlg;
        dlg.LoadUserNames();
        const bool in = dlg.Opened(1);
        text = messages_.texts().empty() ? std::string() : messages_.texts()[0];
        if (in)
            datalocks::ReleaseDetective();
        return in;
    }

    // Waits while the other program lives, then kills it and waits until
    // Anna is free; returns the seconds from the kill to the free login.
    double KilledAndWaitedFor(const std::string& host)
    {
        std::string text;
        EXPECT_FALSE(TryAnna(text));
        EXPECT_NE(text.find("(auf dem Computer „" + host + "“, seit "), std::string::npos) << text;
        EXPECT_NE(text.find("spätestens einer Minute danach wieder frei."), std::string::npos) << text;
        // Longer than the stale time: the heartbeat keeps the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(kStale * 1000 + 1500));
        EXPECT_FALSE(TryAnna(text)) << "a running program's lock went stale";
        children_.back()->kill();
        children_.back()->waitForFinished(5000);
        const auto killed = std::chrono::steady_clock::now();
        EXPECT_FALSE(TryAnna(text)) << "another computer's process cannot be asked whether it runs";
        for (int i = 0; i < 100 && !TryAnna(text); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(text.empty()) << text;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    }
};

TEST_F(OtherComputer, ALockFromAKilledProgramThereEndsAfterTheStaleTime)
{
    MakeAnna();
    datalocks::SetStaleAfterSeconds(kStale);
    Start("hold", 1, "Anna", {{"QUORVEL_DOOR_IDENTITY", "Rechner-B/0123456789abcdef"}, {"QUORVEL_DOOR_STALE", "3"}});
    ASSERT_TRUE(Marked("locked-Anna"));
    const double freeAfter = KilledAndWaitedFor("Rechner-B");
    EXPECT_LE(freeAfter, kStale + 2.0);
    std::printf("[ figures  ] another computer's lock free %.1f s after the kill (stale time %d s)\n", freeAfter,
                kStale);
}

// The same with a real other host: the other program runs in its own UTS
// namespace with another host name and another /etc/machine-id bound over
// the machine's. Needs root and unshare; skipped elsewhere.
TEST_F(OtherComputer, ARealOtherHostInItsOwnNamespace)
{
    if (geteuid() != 0 || !fs::exists("/etc/machine-id") || QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "needs root, unshare and /etc/machine-id";
    MakeAnna();
    datalocks::SetStaleAfterSeconds(kStale);
    const fs::path fakeId = root_ / "machine-id";
    WriteFile(fakeId.string(), "fedcba9876543210fedcba9876543210\n");
    const QString script = QString("hostname rechner-c && mount --bind '%1' /etc/machine-id && exec '%2' "
                                   "--gtest_filter=DoorScreenChild.PlaysTheOtherProgram")
                               .arg(QString::fromStdString(fakeId.string()), QCoreApplication::applicationFilePath());
    Start("hold", 1, "Anna", {{"QUORVEL_DOOR_STALE", "3"}}, "unshare", {"--uts", "--mount", "sh", "-c", script});
    if (!waitFor(markers_ / "locked-Anna", 10000))
        GTEST_SKIP() << "no new UTS and mount namespace here";
    ASSERT_EQ(ReadFile((markers_ / "locked-Anna").string()), "rechner-c");
    KilledAndWaitedFor("rechner-c");
}

struct KeyCase {
    const char* what;
    int keyA, keyB;
    const char* list; // user.lst afterwards
    bool bAdded;
};

class TwoNewDetectives : public TwoPrograms, public ::testing::WithParamInterface<KeyCase> {};

// Both programs show the keys before either creates its detective; the
// first holds the list while the second tries.
TEST_P(TwoNewDetectives, BothLandOrTheSecondIsToldTheKeyIsTaken)
{
    const KeyCase& c = GetParam();
    WriteFile(Data("user.lst"), "Anna\r\n\r\n\r\n\r\n");
    Start("add", c.keyA, "Carla");
    Start("add", c.keyB, "Dora");
    ASSERT_TRUE(Marked("viewed-Carla"));
    ASSERT_TRUE(Marked("viewed-Dora"));
    mark(markers_ / "go-Carla");
    ASSERT_TRUE(Marked("locked-Carla"));
    mark(markers_ / "go-Dora");
    // Dora's program now waits for the list; whether it gets there before
    // or after Carla's is done does not change what it finds.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(markers_ / "locked-Dora"));
    mark(markers_ / "release-Carla");
    mark(markers_ / "release-Dora");

    EXPECT_EQ(Result("Carla"), "added");
    const std::string dora = Result("Dora");
    if (c.bAdded) {
        EXPECT_EQ(dora, "added");
        EXPECT_TRUE(fs::exists(Data("Dora.mnu")));
    } else {
        EXPECT_EQ(dora, "refused\nDieser Schlüssel wurde inzwischen an den Detektiv Carla vergeben.\n\r"
                        "Bitte wählen Sie einen anderen Schlüssel!");
        EXPECT_FALSE(fs::exists(Data("Dora.mnu")));
    }
    EXPECT_EQ(ReadFile(Data("user.lst")), c.list);
    EXPECT_TRUE(fs::exists(Data("Carla.mnu")));
    EXPECT_FALSE(fs::exists(Data("user.lst.lock")));
}

INSTANTIATE_TEST_SUITE_P(Keys, TwoNewDetectives,
                         ::testing::Values(KeyCase{"sameFreeKey", 2, 2, "Anna\r\nCarla\r\n\r\n\r\n", false},
                                           KeyCase{"differentKeys", 2, 3, "Anna\r\nCarla\r\nDora\r\n\r\n", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(UserListMerge, KeysNamedElsewhereStay)
{
    struct Case {
        std::vector<std::string> disk, ours, merged;
    };
    const Case cases[] = {
        {{"Anna", "", "", ""}, {"", "Ben", "", ""}, {"Anna", "Ben", "", ""}},
        {{"Anna", "Carla", "", ""}, {"Anna", "", "Ben", ""}, {"Anna", "Carla", "Ben", ""}},
        {{"", "", "", ""}, {"", "", "", "Dora"}, {"", "", "", "Dora"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeUserLists(c.disk, c.ours), c.merged);
}

} // namespace

namespace {

// No window waits for the user while the list of names is locked: every
// message of creating a detective comes after the lock is given up.
TEST_F(TwoPrograms, NoMessageIsShownWhileTheListIsLocked)
{
    WriteFile(Data("user.lst"), "Anna\r\n\r\n\r\n\r\n");
    WriteFile(Data("Ben.mnu"), "x");
    TTuerDlg dlg;
    dlg.LoadUserNames();
    // Another program names key 2 after this one showed it free; Ben is taken.
    WriteFile(Data("user.lst"), "Anna\r\nCarla\r\n\r\n\r\n");
    std::vector<bool> lockedWhileShown;
    SetXMsgHandler([&](const std::string&, int, int, int) {
        lockedWhileShown.push_back(fs::exists(Data("user.lst.lock")));
        return mrOk;
    });
    answer_ = "Dora";
    EXPECT_FALSE(dlg.AddUser(2));
    answer_ = "Ben";
    EXPECT_FALSE(dlg.AddUser(3));
    SetXMsgHandler(nullptr);
    ASSERT_EQ(lockedWhileShown.size(), 2u);
    EXPECT_EQ(lockedWhileShown, std::vector<bool>({false, false}));
}

// Root writes through permission bits; the immutable attribute stops it too.
class ReadOnlyDataFolder : public TwoPrograms {
protected:
    bool SetImmutable(bool on)
    {
        const std::string cmd =
            std::string("chattr -R ") + (on ? "+i '" : "-i '") + (root_ / "data").string() + "' 2>/dev/null";
        return std::system(cmd.c_str()) == 0;
    }
    void TearDown() override
    {
        SetImmutable(false);
        TwoPrograms::TearDown();
    }
};

// A read-only data folder reads: Anna logs in (told that nothing can be
// written), and creating a detective is refused at once with the real cause,
// not blamed on another program.
TEST_F(ReadOnlyDataFolder, LoginReadsAndCreatingNamesTheCause)
{
    MakeAnna();
    if (!SetImmutable(true))
        GTEST_SKIP() << "the file system here has no immutable attribute";
    messages_.clear();
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_TRUE(dlg.Opened(1));
    EXPECT_TRUE(dlg.LoggedIn());
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].starts_with("Der Datenordner " + DataDir + " ist schreibgeschützt ("))
        << messages_.texts()[0];
    datalocks::ReleaseDetective();

    messages_.clear();
    answer_ = "Ben";
    TTuerDlg other;
    other.LoadUserNames();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(other.AddUser(2));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 1.0) << "no waiting for a lock that cannot be made";
    ASSERT_EQ(messages_.texts().size(), 1u);
    const std::string text = messages_.texts()[0];
    EXPECT_TRUE(text.starts_with("Der Detektiv Ben kann nicht angelegt werden: Die Sperrdatei " + DataDir +
                                 "user.lst.lock kann nicht angelegt werden ("))
        << text;
    EXPECT_NE(text.find("Der Datenordner ist schreibgeschützt."), std::string::npos) << text;
    EXPECT_EQ(text.find("anderen Quorvel-Programm"), std::string::npos) << text;
}

// A run's results still waiting in a read-only folder: Anna logs in to read,
// is told why nothing can be written, and this run saves nothing, so that
// the waiting results are not overwritten by a plan that lacks them.
TEST_F(ReadOnlyDataFolder, AWaitingJournalLetsTheLoginReadButThisRunSaveNothing)
{
    MakeAnna();
    CurrentUserName = "Anna";
    ASSERT_TRUE(LoadUserFile());
    CurrentUser = FindUser("Anna");
    SessionStart = Now();
    SessionResults = std::make_unique<tSessionResults>();
    SessionResults->TeleResults.push_back(Tele(1, 5, 6, SessionStart));
    ASSERT_TRUE(WriteSessionJournal(*CurrentUser));
    UserList.clear();
    CurrentUser = nullptr;
    if (!SetImmutable(true))
        GTEST_SKIP() << "the file system here has no immutable attribute";
    messages_.clear();
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_TRUE(dlg.Opened(1));
    EXPECT_TRUE(EarlierResultsPending);
    const std::vector<std::string> texts = messages_.texts();
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts[0].starts_with("Der Datenordner ")) << texts[0];
    EXPECT_TRUE(texts[1].starts_with("Die Ergebnisse der unterbrochenen Sitzung von Anna konnten nicht gespeichert "
                                     "werden"))
        << texts[1];
    EXPECT_NE(texts[1].find("Der Datenordner ist schreibgeschützt."), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "Solange die Ergebnisse der unterbrochenen Sitzung nicht gespeichert sind, können die "
                        "Ergebnisse dieser Sitzung nicht gespeichert werden.");
    SetImmutable(false);
    EXPECT_TRUE(fs::exists(Data("Anna.jnl")));
    EarlierResultsPending = false;
}

// With no file handle left, a lock is refused at once with that reason.
TEST_F(TwoPrograms, ALockThatCannotBeMadeForWantOfHandlesSaysSo)
{
    const std::optional<std::string> text = RunInChild([&](int reportFd) {
        // Every handle up to the limit in use.
        rlimit rl{64, 64};
        setrlimit(RLIMIT_NOFILE, &rl);
        while (dup(reportFd) >= 0) {
        }
        const auto start = std::chrono::steady_clock::now();
        datalocks::UserListLock list(DataDir);
        const datalocks::LockOutcome detective = datalocks::LockDetective(DataDir, "Anna");
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string report =
            list.Outcome().error + "|" + detective.error + "|" +
            (list.Outcome().state == datalocks::LockState::Failed && detective.state == datalocks::LockState::Failed
                 ? "failed"
                 : "other") +
            "|" + (took < 1.0 ? "fast" : "slow");
        return report;
    });
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Zu viele geöffnete Dateien|Zu viele geöffnete Dateien|failed|fast");
}

} // namespace
