// Two programs on one data folder, as two users logged in at once on one
// machine have them: the same detective may be worked for by one program
// only, and detectives created at the same moment must all stay on their
// keys. The other program is this test binary started again in the role
// the environment variable QUORVEL_DOOR_CHILD gives it; the two step in turn
// through marker files, so the outcome does not depend on timing.
#include "users/UsersFixture.h"

#include "platform/DataLocks.h"
#include "users/SessionJournal.h"
#include "users/ui/TTuerDlg.h"
#include "users/UserList.h"
#include "users/UserStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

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
        ASSERT_TRUE(datalocks::LockDetective(DataDir, name));
        mark(markers / ("locked-" + name));
        waitFor(markers / ("release-" + name), 60000);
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
        UsersFixture::TearDown();
    }

    void Start(const std::string& role, int key, const std::string& name)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVar, QString::fromStdString(role + "|" + DataDir + "|" + markers_.string() + "|" +
                                                     std::to_string(key) + "|" + name));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DoorScreenChild.PlaysTheOtherProgram"});
        ASSERT_TRUE(p->waitForStarted(10000));
        children_.push_back(p);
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
    answer_ = "Anna";
    {
        TTuerDlg creator;
        ASSERT_TRUE(creator.Opened(1));
    }
    datalocks::ReleaseDetective();
    UserList.clear();
    CurrentUser = nullptr;

    Start("hold", 1, "Anna");
    ASSERT_TRUE(Marked("locked-Anna"));
    messages_.clear();
    TTuerDlg dlg;
    dlg.LoadUserNames();
    EXPECT_FALSE(dlg.Opened(1));
    EXPECT_FALSE(dlg.LoggedIn());
    EXPECT_EQ(CurrentUser, nullptr);
    ASSERT_EQ(messages_.texts().size(), 1u);
    EXPECT_EQ(messages_.texts()[0], "Der Detektiv Anna ist bereits in einem anderen Quorvel-Programm angemeldet.\n\r"
                                    "Bitte beenden Sie zuerst das andere Programm oder wählen Sie einen anderen "
                                    "Detektiv!");

    // A program killed while it held the lock does not block him for good.
    children_.back()->kill();
    children_.back()->waitForFinished(5000);
    messages_.clear();
    EXPECT_TRUE(dlg.Opened(1));
    EXPECT_TRUE(dlg.LoggedIn());
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
    EXPECT_EQ(datalocks::LockedDetective(), "Anna");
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
