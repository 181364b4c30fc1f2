/*
 * Drives the word and picture exercise windows through real mouse clicks, keys and timers and
 * checks what they show, how long, and what they return. The fixture supplies a 4 x 4 set of each
 * kind, a fixed random sequence and an empty picture folder. Typed tests run the same series over
 * both windows, with WordWindow and PictureWindow hiding the differences. While ShowModal blocks,
 * a Poller clicks whatever window is active; tests that measure time use show() and note timer
 * firings through Firings. The closing tests cover what belongs to the picture window alone: the
 * fax animation and missing pictures.
 */
#include "core/Globals.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/KatFixtures.h"
#include "keeptrack/ui/KatUiSupport.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "support/MessageRecorder.h"
#include "users/Stats.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class KatExerciseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the order of items the same in each run, so a failure can be
        // repeated.
        RestartRandom(42);
        SetCurrentSet(tSetKind::Word, katfix::MakeSet(4, 4));
        SetCurrentSet(tSetKind::Picture, katfix::MakeSet(4, 4));
        savedDisplayTime_ = DisplayTime;
        savedBmpDir_ = BmpDir;
        // The folder is new and empty, so the picture window finds only what a test writes into
        // it.
        BmpDir = WithTrailingBackslash(bmpDir_.path().toStdString());
    }
    void TearDown() override
    {
        TestRun = false;
        DisplayTime = savedDisplayTime_;
        BmpDir = savedBmpDir_;
        // A test's help handler captures its locals by reference and must not outlive the test
        // body.
        SetHelpTopicHandler({});
        SetCurrentSet(tSetKind::Word, nullptr);
        SetCurrentSet(tSetKind::Picture, nullptr);
    }

    // Adds up the query counts that the statistics read from the current set's cells. The tests
    // use the sum to see how many answers were recorded, whatever their result.
    static int queries(tSetKind kind)
    {
        tWortKatStat stat;
        FillKatStatistics(CurrentSet(kind).get(), stat);
        return stat.Queries[1] + stat.Queries[2] + stat.Queries[3] + stat.Queries[4];
    }

    // Deletes itself with its pictures when the fixture is destroyed. That is after TearDown, when
    // BmpDir no longer points to it.
    QTemporaryDir bmpDir_;
    std::int32_t savedDisplayTime_ = 0;
    std::string savedBmpDir_;
    // Takes the place of the message boxes. A reply given with answer() must be set before the
    // click or close that brings up the question, because the question is answered within that
    // call.
    MessageRecorder rec;
};

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
// goes on after a failed save. The format is named explicitly, so the case of the file extension
// plays no part in writing.
void writePicture(const QString& dir, const QString& name)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir + "/" + name, "BMP"));
}

// The two windows share their series flow; each case runs over both, told
// apart by these traits.
struct WordWindow {
    using Dlg = TWortDlg;
    using Query = TAbfragDlg;
    static constexpr tSetKind kKind = tSetKind::Word;
    static constexpr const char* kExerciseWord = "Aufgabe";
    static constexpr const char* kHelpTopic = "WortDlg";
    // Short enough to keep the test quick, yet long enough to stand apart from the 1000 ms pause.
    static constexpr int kDisplayMs = 400;

    // The word window needs no pictures. The unused parameter keeps the call the same for both
    // traits.
    static void Prepare(const QString&) { DisplayTime = kDisplayMs; }
    static TButton* CancelBtn(Dlg& dlg) { return dlg.EndBtn; }
    // Picks the first of the four choices without asking whether it is right, since the tests
    // count queries and not hits.
    static void Answer(Query& query)
    {
        EXPECT_EQ(query.ItemGroup->Items().size(), 4);
        katui::ClickRadio(query.ItemGroup->Button(0));
    }
    // The caption can be compared with the exact word, which makes this stricter than the picture
    // version, where only the presence of a picture is tested.
    static bool Shows(Dlg& dlg, const tCell& item) { return dlg.Panel->Caption().toStdString() == item.Text; }
    static bool Blank(Dlg& dlg) { return dlg.Panel->Caption().isEmpty(); }
};

struct PictureWindow {
    using Dlg = TBmpKatDlg;
    using Query = TBmpAbfragDlg;
    static constexpr tSetKind kKind = tSetKind::Picture;
    static constexpr const char* kExerciseWord = "Durchgang";
    static constexpr const char* kHelpTopic = "BmpKatDlg";
    // Taken from the window's own constant, because the picture window does not follow the global
    // DisplayTime.
    static constexpr int kDisplayMs = TBmpKatDlg::kDisplayTime;

    // Every item of the 4 x 4 set gets its picture.
    static void Prepare(const QString& bmpDir)
    {
        // The names repeat the item texts of the set: k = 2 and i = 3 give K2I3.bmp, and the loops
        // write 16 files in all.
        for (int k = 1; k <= 4; ++k)
            for (int i = 1; i <= 4; ++i)
                writePicture(bmpDir, QString("K%1I%2.bmp").arg(k).arg(i));
    }
    // In the picture window it is OKBtn that asks whether to cancel; the word window has EndBtn
    // for this.
    static TButton* CancelBtn(Dlg& dlg) { return dlg.OKBtn; }
    static void Answer(Query& query) { QTest::mouseClick(query.Image[2], Qt::LeftButton); }
    static bool Shows(Dlg& dlg, const tCell&) { return dlg.Image->HasPicture(); }
    static bool Blank(Dlg& dlg) { return dlg.Panel->Caption().isEmpty() && !dlg.Image->HasPicture(); }
};

// The fixture is now a base that depends on the template parameter, so the typed tests must reach
// its members through this->.
template <class T> class KatSeriesWindowTest : public KatExerciseWindowTest {
};

// Gives the typed tests readable endings, Word and Picture, instead of the numbers 0 and 1.
struct WindowName {
    template <class T> static std::string GetName(int) { return T::kKind == tSetKind::Word ? "Word" : "Picture"; }
};
using SeriesWindows = ::testing::Types<WordWindow, PictureWindow>;
TYPED_TEST_SUITE(KatSeriesWindowTest, SeriesWindows, WindowName);

// How long a wait for what is due at once may take on a loaded machine; the
// timings themselves are checked against the firings' time stamps.
constexpr int kPatienceMs = 10000;

// The moments a timer fires, taken before its own handler runs, so that
// the time from any earlier moment to its firing is never measured short.
class Firings : public QObject {
public:
    // Keeps a reference to the clock and a pointer to the timer, so both must outlive this object.
    // The tests declare it after the clock and the window, and it is therefore destroyed first and
    // can still remove its filter.
    Firings(QTimer* timer, const QElapsedTimer& clock, std::function<void()> atFiring = {})
        : timer_(timer), clock_(clock), atFiring_(std::move(atFiring))
    {
        timer_->installEventFilter(this);
    }
    ~Firings() override { timer_->removeEventFilter(this); }
    // Runs before the timer handles its own event, so the callback sees the window as it was just
    // before the change. The time is stored before the callback runs. Returning false lets the
    // event through; returning true would stop the timer's signal and the series with it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            at.push_back(clock_.elapsed());
            if (atFiring_)
                atFiring_();
        }
        return false;
    }
    std::vector<qint64> at;

private:
    QTimer* timer_;
    const QElapsedTimer& clock_;
    std::function<void()> atFiring_;
};

// For example, "Aufgabe", 2 and 8 give "Aufgabe 2 von 8".
QString statusOf(const char* exerciseWord, int n, int m)
{
    return QString("%1 %2 von %3").arg(exerciseWord).arg(n).arg(m);
}

TYPED_TEST(KatSeriesWindowTest, SeriesInATestRunClosesWithOneAfterTheLastAnswer)
{
    // No item pictures: the picture window runs without them.
    TestRun = true;
    // The window keeps a pointer to the query, so the query is declared first and destroyed last.
    typename TypeParam::Query query;
    typename TypeParam::Dlg dlg(&query);
    dlg.SetExerciseCount(2);
    int queriesShown = 0;
    QStringList statusWhileWaiting;
    QList<bool> startHasFocus;
    // ShowModal does not return until the series ends, so the clicks have to come from a poller
    // running inside its event loop. Each call looks at the active modal window and takes one
    // step: start the waiting exercise, answer an open query, or confirm an answered one. Testing
    // Answered() keeps a query from being counted twice.
    katui::Poller driver([&] {
        QWidget* active = QApplication::activeModalWidget();
        if (active == &dlg && dlg.StartPanel->isVisible()) {
            statusWhileWaiting << dlg.StatusPanel->Caption();
            startHasFocus << (dlg.focusWidget() == dlg.StartPanel);
            QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
        } else if (active == &query && !query.Answered()) {
            ++queriesShown;
            TypeParam::Answer(query);
        } else if (active == &query) {
            QTest::mouseClick(query.OKBtn, Qt::LeftButton);
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dlg.ShowModal(), 1);
    // Outside a test run the picture window would need 1000 ms pause and 3000 ms display per item,
    // 8000 ms for just two. Staying below 5000 shows that the times are shortened.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(queriesShown, 2);
    // The answers must also have reached the set's statistics, one for each query seen.
    EXPECT_EQ(this->queries(TypeParam::kKind), 2);
    // Before the first start the status is empty; before the second it
    // already names the next exercise.
    ASSERT_EQ(statusWhileWaiting.size(), 2);
    EXPECT_EQ(statusWhileWaiting[0], "");
    EXPECT_EQ(statusWhileWaiting[1], statusOf(TypeParam::kExerciseWord, 2, 2));
    // After a query the next exercise starts from the keyboard.
    EXPECT_TRUE(startHasFocus[1]);
    EXPECT_TRUE(this->rec.messages().empty());
    // A finished series leaves no plan behind.
    EXPECT_TRUE(dlg.Series().Plan.empty());
}

TYPED_TEST(KatSeriesWindowTest, PresentationPausesThenShowsEachItemForTheDisplayTime)
{
    TypeParam::Prepare(this->bmpDir_.path());
    typename TypeParam::Query query;
    typename TypeParam::Dlg dlg(&query);
    dlg.SetExerciseCount(8);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.Timer->interval(), TypeParam::kDisplayMs);
    EXPECT_EQ(dlg.PauseTimer->interval(), 1000);
    QElapsedTimer clock;
    clock.start();
    // What stands at the end of the display time, before the window moves on.
    bool itemShown = false, pauseRunning = true;
    QString status;
    std::vector<bool> blankAtPauseEnd;
    // Notes whether the panel is blank at the end of each pause, before the next item replaces it.
    Firings pauseEnds(dlg.PauseTimer, clock, [&] { blankAtPauseEnd.push_back(TypeParam::Blank(dlg)); });
    Firings displayEnds(dlg.Timer, clock, [&] {
        // Sequence[0] is the first item of the exercise, and it must still be standing when its
        // display time runs out.
        itemShown = TypeParam::Shows(dlg, *dlg.Series().Sequence[0]);
        status = dlg.StatusPanel->Caption();
        pauseRunning = dlg.PauseTimer->isActive();
    });
    // Read before the click, so the measured pause can come out too long but not too short.
    const qint64 clicked = clock.elapsed();
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    EXPECT_FALSE(dlg.StartPanel->isVisible());
    EXPECT_TRUE(dlg.PauseTimer->isActive());
    EXPECT_EQ(dlg.Panel->Caption(), " ");
    ASSERT_TRUE(katui::WaitFor([&] { return !displayEnds.at.empty(); }, kPatienceMs));
    // By the time the first display ends, one pause must have run: pause first, then the item.
    ASSERT_EQ(pauseEnds.at.size(), 1u);
    EXPECT_GE(pauseEnds.at[0] - clicked, 1000);
    EXPECT_TRUE(itemShown) << dlg.Series().Sequence[0]->Text;
    EXPECT_EQ(status, statusOf(TypeParam::kExerciseWord, 1, 8));
    EXPECT_FALSE(pauseRunning);
    EXPECT_GE(displayEnds.at[0] - pauseEnds.at[0], TypeParam::kDisplayMs);
    // Then a blank pause before the next item.
    ASSERT_TRUE(katui::WaitFor([&] { return pauseEnds.at.size() == 2; }, kPatienceMs));
    // Entry 0 belongs to the pause after the start, where the panel holds a single space that
    // Blank would not count as empty. Entry 1 is the pause between two items, which is the one
    // meant here.
    EXPECT_TRUE(blankAtPauseEnd[1]);
    EXPECT_GE(pauseEnds.at[1] - displayEnds.at[0], 1000);
    // Closing a running series asks for confirmation, and without this Yes prepared the window
    // would not be sure to close.
    this->rec.answer(mrYes);
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
}

TYPED_TEST(KatSeriesWindowTest, NoWhileAnItemIsShownRestartsItsDisplayTime)
{
    TypeParam::Prepare(this->bmpDir_.path());
    // Long enough that the answer surely comes while the item stands.
    const int displayMs = TBmpKatDlg::kDisplayTime;
    // Gives the word window the same long time as the picture window, which ignores this variable.
    DisplayTime = displayMs;
    typename TypeParam::Query query;
    typename TypeParam::Dlg dlg(&query);
    dlg.SetExerciseCount(8);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    // An active display timer means the pause is over and the first item is showing.
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, kPatienceMs));
    const tCell& item = *dlg.Series().Sequence[0];
    QElapsedTimer clock;
    clock.start();
    bool shownToTheEnd = false;
    Firings displayEnds(dlg.Timer, clock, [&] { shownToTheEnd = TypeParam::Shows(dlg, item); });
    // Lets part of the display time pass. If the timer merely went on after the answer, about 2900
    // of the 3000 ms would be left, and the check on the firing time below would fail.
    QTest::qWait(100);
    ASSERT_TRUE(dlg.Timer->isActive());
    this->rec.answer(mrNo);
    // Taken before the click that asks and answers the question, so the remaining time is not
    // measured short.
    const qint64 answered = clock.elapsed();
    QTest::mouseClick(TypeParam::CancelBtn(dlg), Qt::LeftButton);
    const auto& messages = this->rec.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Möchten Sie wirklich abbrechen?");
    EXPECT_EQ(messages[0].kind, mtConfirmation);
    EXPECT_EQ(messages[0].buttons, mbYesNo);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Timer->isActive());
    // Answering No must go back to the item and not to a new pause.
    EXPECT_FALSE(dlg.PauseTimer->isActive());
    // The item stands a whole display time from the answer on.
    ASSERT_TRUE(katui::WaitFor([&] { return !displayEnds.at.empty(); }, displayMs + kPatienceMs));
    EXPECT_GE(displayEnds.at[0] - answered, displayMs);
    EXPECT_TRUE(shownToTheEnd) << item.Text;

    // Esc asks too; "&Ja" ends the series with 2.
    this->rec.answer(mrYes);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
    // A cancelled series records no answer, since no query was reached.
    EXPECT_EQ(this->queries(TypeParam::kKind), 0);
}

TYPED_TEST(KatSeriesWindowTest, HelpDuringThePauseHoldsTheTimersAndResumesThePause)
{
    TypeParam::Prepare(this->bmpDir_.path());
    typename TypeParam::Query query;
    typename TypeParam::Dlg dlg(&query);
    dlg.SetExerciseCount(8);
    QString topic;
    bool timersOffDuringHelp = false;
    // Called from within the click on the help button, so it sees the timers as they are while
    // help is open. Both must be stopped, or the series would move on behind the help.
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        timersOffDuringHelp = !dlg.Timer->isActive() && !dlg.PauseTimer->isActive();
    });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(dlg.PauseTimer->isActive());
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(topic, TypeParam::kHelpTopic);
    EXPECT_TRUE(timersOffDuringHelp);
    // The timer that was running before help must be the one that runs again. Starting the display
    // timer instead would skip the rest of the pause.
    EXPECT_TRUE(dlg.PauseTimer->isActive());
    EXPECT_FALSE(dlg.Timer->isActive());
    // The pause ends in the first item.
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, kPatienceMs));
    EXPECT_TRUE(TypeParam::Shows(dlg, *dlg.Series().Sequence[0]));
    this->rec.answer(mrYes);
    dlg.close();
}

TYPED_TEST(KatSeriesWindowTest, WindowWithoutASetTellsTheUserAndReturnsTwo)
{
    SetCurrentSet(TypeParam::kKind, nullptr);
    typename TypeParam::Query query;
    typename TypeParam::Dlg dlg(&query);
    dlg.SetExerciseCount(8);
    // No poller is running, so a window that opened here would wait for a click forever. The call
    // has to return 2, the same result as a cancelled series, by itself.
    EXPECT_EQ(dlg.ShowModal(), 2);
    ASSERT_EQ(this->rec.messages().size(), 1u);
    EXPECT_EQ(this->rec.messages()[0].text, NoSetMessage(TypeParam::kKind));
}

TEST_F(KatExerciseWindowTest, FaxAnimationRunsFramesOneTwoThreeOneAndIsNotRestarted)
{
    // In a test run the items flash by every few milliseconds, all while the
    // first animation runs.
    TestRun = true;
    // The three names differ in case to show that the frames are found regardless of it.
    for (const char* frame : {"fax.bmp", "Fax1.BMP", "FAX2.bmp"})
        writePicture(bmpDir_.path(), frame);
    TBmpAbfragDlg query;
    TBmpKatDlg dlg(&query);
    dlg.SetExerciseCount(2);
    // One entry per animation state: when it was first seen, and which frame was visible then.
    struct Step {
        qint64 at;
        int state;
        int visibleFrame;
    };
    std::vector<Step> steps;
    QElapsedTimer clock;
    bool finished = false;
    // Until the animation has finished, the driver makes the first start click and then only
    // watches, leaving the first query unanswered. Afterwards it answers that query and closes the
    // window at the next start. The clock doubles as the mark for the first click: it is invalid
    // before and valid from then on.
    katui::Poller driver(
        [&] {
            QWidget* active = QApplication::activeModalWidget();
            if (active == &dlg && dlg.StartPanel->isVisible() && !clock.isValid()) {
                clock.start();
                QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
                return;
            }
            if (!clock.isValid())
                return;
            // -1 means that no frame is visible, 0 to 2 name the single visible one, and 99 means
            // more than one, which none of the checks below accepts.
            int visible = -1;
            for (int k = 0; k < 3; ++k)
                if (dlg.FaxFrame[k]->isVisible())
                    visible = visible == -1 ? k : 99;
            // Adds an entry only when the state changes. Polling every 10 ms thus gives four
            // entries for states 0 to 3, and a restarted animation would add more.
            if (steps.empty() || steps.back().state != dlg.AnimState())
                steps.push_back({clock.elapsed(), dlg.AnimState(), visible});
            // State 3 alone is not enough; the timer must have stopped as well, which shows that
            // the animation has ended.
            if (!finished && dlg.AnimState() == 3 && !dlg.AnimTimer->isActive())
                finished = true;
            if (finished && active == &query && !query.Answered())
                QTest::mouseClick(query.Image[0], Qt::LeftButton);
            else if (finished && active == &query)
                QTest::mouseClick(query.OKBtn, Qt::LeftButton);
            else if (finished && active == &dlg && dlg.StartPanel->isVisible()) {
                rec.answer(mrYes);
                dlg.close();
            }
        },
        10);
    dlg.ShowModal();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].state, 0);
    EXPECT_EQ(steps[0].visibleFrame, 0);
    EXPECT_EQ(steps[1].state, 1);
    EXPECT_EQ(steps[1].visibleFrame, 1);
    EXPECT_EQ(steps[2].state, 2);
    EXPECT_EQ(steps[2].visibleFrame, 2);
    EXPECT_EQ(steps[3].state, 3);
    // The animation ends on the frame it began with.
    EXPECT_EQ(steps[3].visibleFrame, 0);
    // Four or more items were shown, yet the animation took its 1500 ms once.
    EXPECT_GE(steps[3].at, 1450);
    // The upper limit leaves a second for a slow machine, while a second run of 1500 ms would go
    // past it.
    EXPECT_LT(steps[3].at, 2500);
    EXPECT_TRUE(dlg.FaxFrame[0]->HasPicture());
}

TEST_F(KatExerciseWindowTest, MissingItemPictureLeavesThePanelEmpty)
{
    // Pictures for category 1 only, with names in other cases.
    for (int i = 1; i <= 4; ++i)
        writePicture(bmpDir_.path(), QString("k1i%1.BMP").arg(i));
    TBmpAbfragDlg query;
    TBmpKatDlg dlg(&query);
    dlg.SetExerciseCount(8);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.Timer->interval(), 3000);
    EXPECT_EQ(dlg.PauseTimer->interval(), 1000);
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, kPatienceMs));
    // Which item comes first depends on the random order, so the expectation below is worked out
    // from its text and not fixed.
    const tCell* shown = dlg.Series().Sequence[0];
    // rfind with position 0 looks only at the beginning, so this asks whether the text starts with
    // K1, the one category that has pictures. For an item such as K3I2 the panel must stay without
    // a picture.
    EXPECT_EQ(dlg.Image->HasPicture(), shown->Text.rfind("K1", 0) == 0) << shown->Text;
    EXPECT_EQ(dlg.StatusPanel->Caption(), "Durchgang 1 von 8");
    rec.answer(mrNo);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    // After No the item's display time runs again, even when no picture could be loaded for it.
    EXPECT_TRUE(dlg.Timer->isActive());
    rec.answer(mrYes);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
    // Check the picture rule over the whole set as well.
    for (int c = 2; c <= 5; ++c)
        for (int r = 3; r <= 6; ++r) {
            // A new object for each item, so that a picture loaded for the one before cannot
            // affect the result.
            TPicture probe;
            const std::string& name = CurrentPictureSet()->Cells[r][c].Text;
            // Column 2 holds category 1. Its files are named like k1i1.BMP while K1I1.bmp is asked
            // for, so success there also proves that case is ignored.
            EXPECT_EQ(probe.LoadFromFile(BmpDir, name + ".bmp"), c == 2) << name;
        }
}

} // namespace
