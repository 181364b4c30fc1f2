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
#include <gtest/gtest.h>

namespace {

class KatExerciseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestartRandom(42);
        SetCurrentSet(tSetKind::Word, katfix::MakeSet(4, 4));
        SetCurrentSet(tSetKind::Picture, katfix::MakeSet(4, 4));
        savedDisplayTime_ = DisplayTime;
        savedBmpDir_ = BmpDir;
        BmpDir = WithTrailingBackslash(bmpDir_.path().toStdString());
    }
    void TearDown() override
    {
        TestRun = false;
        DisplayTime = savedDisplayTime_;
        BmpDir = savedBmpDir_;
        SetHelpTopicHandler({});
        SetCurrentSet(tSetKind::Word, nullptr);
        SetCurrentSet(tSetKind::Picture, nullptr);
    }

    static int queries(tSetKind kind)
    {
        tWortKatStat stat;
        FillKatStatistics(CurrentSet(kind).get(), stat);
        return stat.Queries[1] + stat.Queries[2] + stat.Queries[3] + stat.Queries[4];
    }

    QTemporaryDir bmpDir_;
    std::int32_t savedDisplayTime_ = 0;
    std::string savedBmpDir_;
    MessageRecorder rec;
};

TEST_F(KatExerciseWindowTest, WordSeriesInATestRunClosesWithOneAfterTheLastAnswer)
{
    TestRun = true;
    TAbfragDlg query;
    TWortDlg dlg(&query);
    dlg.SetExerciseCount(2);
    int queriesShown = 0;
    QStringList statusWhileWaiting;
    katui::Poller driver([&] {
        QWidget* active = QApplication::activeModalWidget();
        if (active == &dlg && dlg.StartPanel->isVisible()) {
            statusWhileWaiting << dlg.StatusPanel->Caption();
            QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
        } else if (active == &query && !query.Answered()) {
            ++queriesShown;
            EXPECT_EQ(query.ItemGroup->Items().size(), 4);
            katui::ClickRadio(query.ItemGroup->Button(0));
        } else if (active == &query) {
            QTest::mouseClick(query.OKBtn, Qt::LeftButton);
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(queriesShown, 2);
    EXPECT_EQ(queries(tSetKind::Word), 2);
    // Before the first start the status is empty; before the second it
    // already names the next exercise.
    ASSERT_EQ(statusWhileWaiting.size(), 2);
    EXPECT_EQ(statusWhileWaiting[0], "");
    EXPECT_EQ(statusWhileWaiting[1], "Aufgabe 2 von 2");
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_TRUE(dlg.Series().Plan.empty());
}

TEST_F(KatExerciseWindowTest, WordPresentationPausesThenShowsEachWordForTheDisplayTime)
{
    DisplayTime = 300;
    TAbfragDlg query;
    TWortDlg dlg(&query);
    dlg.SetExerciseCount(8);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.Timer->interval(), 300);
    EXPECT_EQ(dlg.PauseTimer->interval(), 1000);
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    EXPECT_FALSE(dlg.StartPanel->isVisible());
    EXPECT_TRUE(dlg.PauseTimer->isActive());
    EXPECT_EQ(dlg.Panel->Caption(), " ");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, 2000));
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_EQ(dlg.Panel->Caption().toStdString(), dlg.Series().Sequence[0]->Text);
    EXPECT_EQ(dlg.StatusPanel->Caption(), "Aufgabe 1 von 8");
    EXPECT_FALSE(dlg.PauseTimer->isActive());
    clock.restart();
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.PauseTimer->isActive(); }, 2000));
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_EQ(dlg.Panel->Caption(), "");
    rec.answer(mrYes);
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
}

TEST_F(KatExerciseWindowTest, NoWhileAWordIsShownRestartsItsDisplayTime)
{
    DisplayTime = 400;
    TAbfragDlg query;
    TWortDlg dlg(&query);
    dlg.SetExerciseCount(8);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, 2000));
    const QString word = dlg.Panel->Caption();
    QTest::qWait(250);
    ASSERT_TRUE(dlg.Timer->isActive());
    rec.answer(mrNo);
    QTest::mouseClick(dlg.EndBtn, Qt::LeftButton);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Möchten Sie wirklich abbrechen?");
    EXPECT_EQ(rec.messages()[0].kind, mtConfirmation);
    EXPECT_EQ(rec.messages()[0].buttons, mbYesNo);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Timer->isActive());
    EXPECT_FALSE(dlg.PauseTimer->isActive());
    EXPECT_GT(dlg.Timer->remainingTime(), 300);
    // Past the end of the first display time the word still stands.
    QTest::qWait(250);
    EXPECT_EQ(dlg.Panel->Caption(), word);
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Panel->Caption().isEmpty(); }, 1000));

    // Esc asks too; "&Ja" ends the series with 2.
    rec.answer(mrYes);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(queries(tSetKind::Word), 0);
}

TEST_F(KatExerciseWindowTest, HelpDuringThePauseHoldsTheTimersAndResumesThePause)
{
    TAbfragDlg query;
    TWortDlg dlg(&query);
    dlg.SetExerciseCount(8);
    QString topic;
    bool timersOffDuringHelp = false;
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        timersOffDuringHelp = !dlg.Timer->isActive() && !dlg.PauseTimer->isActive();
    });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(dlg.PauseTimer->isActive());
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(topic, "WortDlg");
    EXPECT_TRUE(timersOffDuringHelp);
    EXPECT_TRUE(dlg.PauseTimer->isActive());
    EXPECT_FALSE(dlg.Timer->isActive());
    // The pause ends in the first word.
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, 2000));
    EXPECT_FALSE(dlg.Panel->Caption().trimmed().isEmpty());
    rec.answer(mrYes);
    dlg.close();
}

TEST_F(KatExerciseWindowTest, WordWindowWithoutASetTellsTheUserAndReturnsTwo)
{
    SetCurrentSet(tSetKind::Word, nullptr);
    TAbfragDlg query;
    TWortDlg dlg(&query);
    dlg.SetExerciseCount(8);
    EXPECT_EQ(dlg.ShowModal(), 2);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, NoSetMessage(tSetKind::Word));
}

void writePicture(const QString& dir, const QString& name)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir + "/" + name, "BMP"));
}

TEST_F(KatExerciseWindowTest, PictureSeriesInATestRunRunsWithoutItemPicturesAndReturnsOne)
{
    TestRun = true;
    TBmpAbfragDlg query;
    TBmpKatDlg dlg(&query);
    dlg.SetExerciseCount(2);
    int queriesShown = 0;
    QStringList statusWhileWaiting;
    katui::Poller driver([&] {
        QWidget* active = QApplication::activeModalWidget();
        if (active == &dlg && dlg.StartPanel->isVisible()) {
            statusWhileWaiting << dlg.StatusPanel->Caption();
            QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
        } else if (active == &query && !query.Answered()) {
            ++queriesShown;
            QTest::mouseClick(query.Image[2], Qt::LeftButton);
        } else if (active == &query) {
            QTest::mouseClick(query.OKBtn, Qt::LeftButton);
        }
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(queriesShown, 2);
    EXPECT_EQ(queries(tSetKind::Picture), 2);
    ASSERT_EQ(statusWhileWaiting.size(), 2);
    EXPECT_EQ(statusWhileWaiting[1], "Durchgang 2 von 2");
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(KatExerciseWindowTest, FaxAnimationRunsFramesOneTwoThreeOneAndIsNotRestarted)
{
    // In a test run the items flash by every few milliseconds, all while the
    // first animation runs.
    TestRun = true;
    for (const char* frame : {"fax.bmp", "Fax1.BMP", "FAX2.bmp"})
        writePicture(bmpDir_.path(), frame);
    TBmpAbfragDlg query;
    TBmpKatDlg dlg(&query);
    dlg.SetExerciseCount(2);
    struct Step {
        qint64 at;
        int state;
        int visibleFrame;
    };
    std::vector<Step> steps;
    QElapsedTimer clock;
    bool finished = false;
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
            int visible = -1;
            for (int k = 0; k < 3; ++k)
                if (dlg.FaxFrame[k]->isVisible())
                    visible = visible == -1 ? k : 99;
            if (steps.empty() || steps.back().state != dlg.AnimState())
                steps.push_back({clock.elapsed(), dlg.AnimState(), visible});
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
    EXPECT_EQ(steps[3].visibleFrame, 0);
    // Four or more items were shown, yet the animation took its 1500 ms once.
    EXPECT_GE(steps[3].at, 1450);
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
    ASSERT_TRUE(katui::WaitFor([&] { return dlg.Timer->isActive(); }, 2000));
    const tCell* shown = dlg.Series().Sequence[0];
    EXPECT_EQ(dlg.Image->HasPicture(), shown->Text.rfind("K1", 0) == 0) << shown->Text;
    EXPECT_EQ(dlg.StatusPanel->Caption(), "Durchgang 1 von 8");
    rec.answer(mrNo);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.Timer->isActive());
    rec.answer(mrYes);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
    // Check the picture rule over the whole set as well.
    for (int c = 2; c <= 5; ++c)
        for (int r = 3; r <= 6; ++r) {
            TPicture probe;
            const std::string& name = CurrentPictureSet()->Cells[r][c].Text;
            EXPECT_EQ(probe.LoadFromFile(BmpDir, name + ".bmp"), c == 2) << name;
        }
}

} // namespace
