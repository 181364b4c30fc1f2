/*
 * Drives the main window through login, its buttons, closing and requested ends, with the
 * program's services replaced by callbacks that count and note their calls. The services, the
 * current user and the session results are globals, so the fixture sets them before each test and
 * puts them back afterwards. The tests switch the start sequence off where they show the window,
 * call AfterLogin themselves and clear the not-logged-in flag by hand. MessageRecorder catches the
 * messages and supplies the answers to questions.
 */
#include "app/AppServices.h"
#include "app/TMainWin.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "support/MessageRecorder.h"
#include "users/Session.h"
#include "widgets/TButton.h"
#include "widgets/TPictureButton.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Recorded {
    int writes = 0;
    int saves = 0;
    int credits = 0;
    // What the replaced writeSessionResults reports; a test sets it to false to play a failed
    // write.
    bool writeResult = true;
    std::vector<std::string> order;
};

class MainWinFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are shared by the whole process: the old set is kept for TearDown, and an
        // empty set takes its place so that none of the earlier callbacks can run.
        saved_ = Services();
        Services() = AppServices{};
        Services().writeSessionResults = [this] {
            ++rec.writes;
            rec.order.push_back("results");
            return rec.writeResult;
        };
        Services().saveUserFile = [this] {
            ++rec.saves;
            rec.order.push_back("user file");
            return true;
        };
        Services().showCredits = [this] {
            ++rec.credits;
            rec.order.push_back("credits");
        };
        user_ = std::make_unique<tUser>();
        user_->Name = "Anna";
        user_->RegisteredOn = EncodeDate(2009, 2, 10);
        // CurrentUser only points at the fixture's object. TearDown clears it before user_ is
        // destroyed.
        CurrentUser = user_.get();
        CurrentUserName = "Anna";
    }
    void TearDown() override
    {
        Services() = saved_;
        CurrentUser = nullptr;
        // The name "-" means that nobody is logged in; the buttons test relies on it.
        CurrentUserName = "-";
        // AfterLogin creates the session results, which would otherwise stay for the next test.
        SessionResults.reset();
    }
    Recorded rec;
    AppServices saved_;
    std::unique_ptr<tUser> user_;
};
} // namespace

TEST_F(MainWinFixture, RegistrationInLaterMonthSwitchesSavingOff)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    // The session starts on 31 January but the user registered on 10 February, a later month, so
    // the computer's date cannot be right and saving goes off.
    SessionStart = EncodeDate(2009, 1, 31);
    win.AfterLogin();
    EXPECT_TRUE(win.NoSave());
    ASSERT_FALSE(messages.messages().empty());
    // rfind with position 0 finds the text only at the very start, so this checks the beginning of
    // the message and leaves its end open.
    EXPECT_EQ(messages.messages()[0].text.rfind("Hinweis: das Datum wurde verändert! \n\rDer Benutzer Anna hat sich am "
                                                "10.02.2009 angemeldet, Ihr Rechner meldet als heutiges Datum aber "
                                                "erst den 31.01.2009.",
                                                0),
              0u);
    EXPECT_EQ(win.windowTitle(), "Quorvel Anna");
    EXPECT_TRUE(SessionResults != nullptr);
}

TEST_F(MainWinFixture, RegistrationInSameMonthKeepsSaving)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    // Nine days before the registration, yet in the same month, which is still accepted.
    SessionStart = EncodeDate(2009, 2, 1);
    Summary.reset();
    // The totals are sums over the entries: 0 + 1 + 2 + 3 = 6 here, and 1 + 1 + 1 = 3 below, where
    // the 5 at index 4 is left out.
    Summary.TeleSessions = {0, 1, 2, 3};
    Summary.WortSessions = {0, 1, 1, 1, 5};
    win.AfterLogin();
    EXPECT_FALSE(win.NoSave());
    for (const auto& m : messages.messages())
        EXPECT_EQ(m.text.find("Datum wurde"), std::string::npos);
    EXPECT_EQ(TeleSessionsTotal, 6.0);
    // Only the first three depths count.
    EXPECT_EQ(WortSessionsTotal, 3.0);
}

TEST_F(MainWinFixture, EscapeAsksAndExitDoesNot)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    // 7 is the answer No and 6 is Yes. With No the window has to stay open after Escape.
    messages.answer(7);
    win.show();
    QTest::keyClick(&win, Qt::Key_Escape);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Möchten Sie das Programm wirklich beenden?");
    EXPECT_TRUE(win.isVisible());

    bool clicked = false;
    QObject::connect(win.ExitButton(), &QAbstractButton::clicked, [&] { clicked = true; });
    QTest::mouseClick(win.ExitButton(), Qt::LeftButton);
    EXPECT_TRUE(clicked);
    // Pending events are run first, so that a close queued by the click has taken effect before
    // the window is checked.
    QApplication::processEvents();
    // Still the one message from Escape: the exit button asked nothing.
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_FALSE(win.isVisible());
}

TEST_F(MainWinFixture, ClosingWritesResultsThenUserFileThenCredits)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    win.show();
    SessionStart = EncodeDate(2009, 3, 1);
    win.AfterLogin();
    // A logged-in run: the start sequence would have cleared this.
    win.SetNotLoggedIn(false);
    win.close();
    // One list shared by the three callbacks shows their order, which separate counters could not.
    EXPECT_EQ(rec.order, (std::vector<std::string>{"results", "user file", "credits"}));
}

TEST_F(MainWinFixture, FailedWriteSkipsUserFileButShowsCredits)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    rec.writeResult = false;
    win.show();
    // AfterLogin is not called here; clearing the flag is enough for the close to try to write.
    win.SetNotLoggedIn(false);
    win.close();
    EXPECT_EQ(rec.writes, 1);
    EXPECT_EQ(rec.saves, 0);
    EXPECT_EQ(rec.credits, 1);
}

TEST_F(MainWinFixture, SmallScreenAnsweredNoClosesWithoutSequence)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    messages.answer(7);
    win.CheckScreenSize(640, 480);
    EXPECT_TRUE(win.ClosingOnError());
    messages.answer(6);
    TMainWin other;
    other.CheckScreenSize(800, 600);
    other.CheckColorDepth(8);
    EXPECT_FALSE(other.ClosingOnError());
    // One question from each window: No makes the first one close, Yes lets the second go on.
    EXPECT_EQ(messages.messages().size(), 2u);
}

TEST_F(MainWinFixture, ButtonsNeedALoggedInDetective)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    int daily = 0;
    Services().showDailyResults = [&] { ++daily; };
    CurrentUserName = "-";
    win.TagResPanelClick();
    win.Image3Click();
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, "Es wurde noch kein Benutzer ausgewählt");
    EXPECT_EQ(daily, 0);
    CurrentUserName = "Anna";
    win.TagResPanelClick();
    EXPECT_EQ(daily, 1);
}

TEST_F(MainWinFixture, StatusButtonsArePlacedAroundTheMiddle)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    win.RunStartSequence();  // fails early without an installation, after placing the buttons
    // The middle of 800 is 400, so this button starts at 150 and the export button at 450.
    EXPECT_EQ(win.TagResBtn()->x(), 800 / 2 - 200 - 50);
    EXPECT_EQ(win.ExportButton()->x(), 800 / 2 + 50);
    EXPECT_EQ(win.TagResBtn()->text(), "&Tagesergebnisse ");
}

namespace {
struct EndCase {
    const char* what;
    bool loggedIn;
    bool noSave;
    // Expected number of result writes, and of user file saves as well, since the two go together
    // here.
    int writes;
};

class EndOnRequest : public MainWinFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it empties the services and would wipe the three
        // callbacks set below.
        MainWinFixture::SetUp();
        Services().closingBegins = [this] { ++begins; };
        Services().endAtOnce = [this] { ++atOnce; };
        Services().quit = [this] { ++quits; };
    }
    int begins = 0, atOnce = 0, quits = 0;
};
} // namespace

// A signal or the session's end: results written as at closing, then the
// program leaves its loops; no credits, no question. A second request
// ends the process at once.
TEST_P(EndOnRequest, WritesWithoutCreditsAndASecondRequestEndsAtOnce)
{
    const EndCase& c = GetParam();
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    win.show();
    // Saving is switched off by way of the date, as in a real run: 31 January lies in a month
    // before the registration.
    SessionStart = c.noSave ? EncodeDate(2009, 1, 31) : EncodeDate(2009, 3, 1);
    win.AfterLogin();
    win.SetNotLoggedIn(!c.loggedIn);
    // AfterLogin warns about the date in the noSave case. Dropping that message lets the later
    // check speak for the request alone.
    messages.clear();

    win.EndOnRequest();
    EXPECT_EQ(rec.writes, c.writes);
    EXPECT_EQ(rec.saves, c.writes);
    EXPECT_EQ(rec.credits, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(atOnce, 0);
    EXPECT_TRUE(messages.messages().empty());

    win.EndOnRequest();
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(rec.writes, c.writes);
    // The window's own close after a requested end writes nothing again.
    win.close();
    EXPECT_EQ(rec.writes, c.writes);
    EXPECT_EQ(rec.credits, 0);
}

// The what texts become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Runs, EndOnRequest,
                         ::testing::Values(EndCase{"loggedIn", true, false, 1}, EndCase{"noSave", true, true, 0},
                                           EndCase{"beforeLogin", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainWinFixture, RequestWhileTheCreditsAreUpEndsAtOnce)
{
    int atOnce = 0;
    Services().endAtOnce = [&atOnce] { ++atOnce; };
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    // The request arrives from inside the close that is showing the credits. It counts as a second
    // request: it ends the process and writes nothing more.
    Services().showCredits = [this, &win] {
        ++rec.credits;
        win.EndOnRequest();
    };
    win.show();
    SessionStart = EncodeDate(2009, 3, 1);
    win.AfterLogin();
    win.SetNotLoggedIn(false);
    win.close();
    EXPECT_EQ(rec.writes, 1);
    EXPECT_EQ(rec.credits, 1);
    EXPECT_EQ(atOnce, 1);
}

TEST_F(MainWinFixture, QuittingWithoutClosingWritesOnce)
{
    TMainWin win;
    win.SetStartSequenceOnShow(false);
    MessageRecorder messages;
    SessionStart = EncodeDate(2009, 3, 1);
    win.AfterLogin();
    win.SetNotLoggedIn(false);
    // Called twice on purpose: only the first call writes.
    win.FinishBeforeQuit();
    win.FinishBeforeQuit();
    EXPECT_EQ(rec.writes, 1);
    EXPECT_EQ(rec.credits, 0);
}

// The journal follows every kept series of a run that saves, and stops
// once closing has begun.
TEST_F(MainWinFixture, SeriesGoToTheJournalOnlyWhileTheRunSaves)
{
    struct Case {
        const char* what;
        bool loggedIn;
        double sessionStart;
        bool closedBefore;
        int journals;
    };
    const Case cases[] = {
        {"saving run", true, EncodeDate(2009, 3, 1), false, 1},
        {"date before the registration: nothing saved", true, EncodeDate(2009, 1, 31), false, 0},
        {"nobody logged in", false, EncodeDate(2009, 3, 1), false, 0},
        {"after closing", true, EncodeDate(2009, 3, 1), true, 0},
    };
    for (const Case& c : cases) {
        int journals = 0;
        // Each case gets its own counter and callback, so the expected number is not a running
        // total.
        Services().journalSession = [&journals] { ++journals; };
        Services().quit = [] {};
        // A new window for each case, because closing and the switched-off saving are states that
        // stay with a window.
        TMainWin win;
        win.SetStartSequenceOnShow(false);
        MessageRecorder messages;
        SessionStart = c.sessionStart;
        win.AfterLogin();
        win.SetNotLoggedIn(!c.loggedIn);
        if (c.closedBefore)
            win.EndOnRequest();
        win.SeriesKept();
        EXPECT_EQ(journals, c.journals) << c.what;
    }
}
