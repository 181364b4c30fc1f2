/*
 * Checks the word and the picture query of a series: how they ask, how they mark a right or wrong
 * answer and what they count. The fixture's series holds the example set, the depth and the
 * target; SetQuery hands it to a dialog, and the answer ends up in the set's cells. The tests read
 * it back from a cell or as sums over the set's statistics. The click on a word or picture is
 * itself the answer, and OKBtn or Escape only closes the dialog afterwards. Before an answer both
 * are refused with a warning, except when the target is unknown.
 */
#include "core/Globals.h"
#include "keeptrack/KatFixtures.h"
#include "keeptrack/tKatSeries.h"
#include "keeptrack/ui/KatUiSupport.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "support/MessageRecorder.h"
#include "users/Stats.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/TRadioGroup.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class KatQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Köln is the second of the four cities, index 1 in the dialogs, and its counters are in
        // Cells[4][3].
        series.Set = katfix::MakeExampleSet();
        series.Depth = 3;
        series.Target = "Köln";
    }
    void TearDown() override { TestRun = false; }

    // Adds up entries 1 to 4 of statistics filled afresh from the set, so a query counted under
    // the wrong one of these entries still shows up in the total.
    int asked() const
    {
        tWortKatStat stat;
        FillKatStatistics(series.Set.get(), stat);
        return stat.Queries[1] + stat.Queries[2] + stat.Queries[3] + stat.Queries[4];
    }
    int hits() const
    {
        tWortKatStat stat;
        FillKatStatistics(series.Set.get(), stat);
        return stat.Hits[1] + stat.Hits[2] + stat.Hits[3] + stat.Hits[4];
    }

    // The dialogs receive a pointer to this series. As a fixture member it outlives the dialogs,
    // which are locals of the test bodies.
    tKatSeries series;
    MessageRecorder rec;
};

TEST_F(KatQueryTest, WordQueryRefusesToCloseBeforeAnAnswer)
{
    TAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.QuestionPanel->Caption(), "Welches war die letzte Stadt?");
    EXPECT_EQ(dlg.ItemGroup->Items(), (QStringList{"München", "Köln", "Frankfurt", "Berlin"}));
    EXPECT_EQ(dlg.ItemGroup->ItemIndex(), -1);

    // Three ways to leave, by button, by Escape and by closing the window; each one must be
    // refused and add one warning, which gives the three messages below.
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(rec.messages().size(), 3u);
    for (const auto& m : rec.messages()) {
        EXPECT_EQ(m.text, "Bitte wählen Sie ein Wort aus der Liste aus!");
        EXPECT_EQ(m.kind, mtWarning);
        EXPECT_EQ(m.buttons, mbOK);
    }
    EXPECT_EQ(asked(), 0);
    // hide() sends no close event, so it gets past the refusal that close() has just met.
    dlg.hide();
}

TEST_F(KatQueryTest, WordQueryRightChoiceShowsOneMarkAndCountsOnce)
{
    TAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    int result = katui::RunModal(dlg, [&] {
        katui::ClickRadio(dlg.ItemGroup->Button(1));
        EXPECT_TRUE(dlg.Answered());
        // The marks must be there straight after the click on the radio button, before OKBtn is
        // pressed.
        EXPECT_TRUE(dlg.OK[1]->isVisible());
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(dlg.OK[k]->isVisible(), k == 1);
            EXPECT_FALSE(dlg.Falsch[k]->isVisible());
            EXPECT_FALSE(dlg.Richtig[k]->isVisible());
        }
        EXPECT_EQ(dlg.FeedLbl->text(), "Korrekt");
        EXPECT_TRUE(dlg.FeedLbl->isVisible());
        EXPECT_EQ(dlg.FeedLbl->y(), dlg.OK[1]->y());
        EXPECT_FALSE(dlg.FeedKorrLbl->isVisible());
        EXPECT_FALSE(dlg.ItemGroup->isEnabled());
        // The disabled list takes no second answer.
        katui::ClickRadio(dlg.ItemGroup->Button(2));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    // Still one query although a second row was clicked, because the list was disabled by the
    // first answer.
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(series.Set->Cells[4][3].HitAtDepth[3], 1);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(KatQueryTest, WordQueryWrongChoiceMarksBothRowsAndLabels)
{
    TAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    int result = katui::RunModal(dlg, [&] {
        // Row 3 is Berlin and the target Köln is row 1. The wrong mark with its label belongs to
        // the clicked row, the right mark with the other label to the target's row.
        katui::ClickRadio(dlg.ItemGroup->Button(3));
        EXPECT_TRUE(dlg.Falsch[3]->isVisible());
        EXPECT_TRUE(dlg.Richtig[1]->isVisible());
        EXPECT_FALSE(dlg.OK[3]->isVisible());
        EXPECT_EQ(dlg.FeedLbl->text(), "Leider falsch!");
        EXPECT_EQ(dlg.FeedLbl->y(), dlg.Falsch[3]->y());
        EXPECT_EQ(dlg.FeedKorrLbl->text(), "Gesucht wurde:");
        EXPECT_TRUE(dlg.FeedKorrLbl->isVisible());
        EXPECT_EQ(dlg.FeedKorrLbl->y(), dlg.Richtig[1]->y());
        // Esc now closes.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(hits(), 0);
    // The query is booked on the target's cell, Köln, at the depth of the series, and not on
    // Berlin, which was clicked.
    EXPECT_EQ(series.Set->Cells[4][3].AskedAtDepth[3], 1);
}

TEST_F(KatQueryTest, WordQueryInATestRunNamesTargetAndDepth)
{
    // Set before the dialog is built and given its query, so that the caption gets the target and
    // the depth in brackets.
    TestRun = true;
    TAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    dlg.show();
    EXPECT_EQ(dlg.QuestionPanel->Caption(), "Welches war die letzte Stadt? (Köln, Level : 3)");
    dlg.hide();
}

TEST_F(KatQueryTest, WordQueryWithUnknownTargetReportsAndCanBeLeft)
{
    series.Target = "Paris";
    TAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    // Nothing has been answered, yet OKBtn must close the dialog with 1. A target that is not in
    // the set has no right answer, so insisting on one would trap the user.
    int result = katui::RunModal(dlg, [&] { QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); });
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages()[0].text, "ungültige Kategorie");
    EXPECT_EQ(rec.messages()[0].kind, mtError);
    EXPECT_EQ(asked(), 0);
}

TEST_F(KatQueryTest, PictureQueryRefusesToCloseBeforeAnAnswer)
{
    TBmpAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].text, "Bitte beantworten Sie zunächst die Frage!");
    EXPECT_EQ(rec.messages()[1].text, "Bitte beantworten Sie zunächst die Frage!");
    EXPECT_EQ(asked(), 0);
    dlg.hide();
}

TEST_F(KatQueryTest, PictureQueryWrongClickDrawsVerdictRingsThenQuieterOnes)
{
    series.Target = "München"; // picture 1
    TBmpAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    int result = katui::RunModal(dlg, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(dlg.Names()[0], "München");
        EXPECT_EQ(dlg.QuestionPanel->Caption(), "Welches war die letzte Stadt?");
        // Image[1] is Köln while München, Image[0], is sought, so this is a wrong answer. It draws
        // two rings, and the colour list therefore has two entries; a right answer has only one.
        QTest::mouseClick(dlg.Image[1], Qt::LeftButton);
        EXPECT_TRUE(dlg.Answered());
        EXPECT_EQ(dlg.LastRingColors(), (QVector<QColor>{QColor(255, 0, 0), QColor(0, 255, 255)}));
        EXPECT_EQ(dlg.FeedLbl->text(), "Leider falsch!");
        // The verdict stands at the clicked picture and the second label at the sought one, both
        // 15 pixels in from the picture's left edge.
        EXPECT_EQ(dlg.FeedLbl->x(), dlg.Image[1]->x() + 15);
        EXPECT_LT(dlg.FeedLbl->geometry().bottom(), dlg.RingRect(1).top() - 2) << "above the ring";
        EXPECT_TRUE(dlg.FeedKorrLbl->isVisible());
        EXPECT_EQ(dlg.FeedKorrLbl->x(), dlg.Image[0]->x() + 15);
        // repaint() paints at once, so the colours of this pass can be read on the next line. The
        // first painting after the answer uses the strong colours, later ones the quieter pair.
        dlg.repaint();
        EXPECT_EQ(dlg.LastRingColors(), (QVector<QColor>{QColor(128, 0, 128), QColor(0, 0, 255)}));
        // Another click after the answer changes nothing.
        QTest::mouseClick(dlg.Image[0], Qt::LeftButton);
        dlg.repaint();
        EXPECT_EQ(dlg.LastRingColors(), (QVector<QColor>{QColor(128, 0, 128), QColor(0, 0, 255)}));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(hits(), 0);
}

// The two rings of a wrong answer, one picture above the other, and the
// words above each ring keep clear of each other, of the question and of
// the strip, in the design and on a large screen.
TEST_F(KatQueryTest, PictureQueryRingsAndWordsKeepClearOfEachOther)
{
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        // With Frankfurt sought and picture 0 clicked, the two rings lie one above the other, and
        // the label of the lower ring has to fit in between. The assertions on the name and the
        // position make sure that the layout still gives this case.
        series.Target = "Frankfurt";
        TBmpAbfragDlg dlg;
        const ScaleFactors f = ComputeScaleFactors(1.0, screen.width(), screen.height());
        // Has to come after the dialog is constructed, since it rescales the forms that exist.
        ScaleForms(f, screen.width(), screen.height()); // the dialog is one of the forms
        dlg.SetQuery(&series, series.Target, 3);
        katui::RunModal(dlg, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            ASSERT_EQ(dlg.Names()[2], "Frankfurt");
            ASSERT_GT(dlg.Image[2]->y(), dlg.Image[0]->geometry().bottom()) << "picture 3 below picture 1";
            QTest::mouseClick(dlg.Image[0], Qt::LeftButton);
            ASSERT_TRUE(dlg.FeedKorrLbl->isVisible());
            // The pen grows with the screen but is never thinner than 5.
            const int pen = std::max(5, ScaleValue(5, f.fontScale, f.sx));
            // A ring as drawn: its line is half a pen wide on either side.
            const QRect wrong = dlg.RingRect(0).adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2);
            const QRect sought = dlg.RingRect(2).adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2);
            // bottom() is the last row inside a QRect, hence the + 1 and - 1. With a question
            // ending at row 49 and a strip starting at 500, the free area starts at 50 and is 450
            // high, so its last row is 499.
            const QRect free(0, dlg.QuestionPanel->geometry().bottom() + 1, dlg.width(),
                             dlg.StatusPanel->y() - dlg.QuestionPanel->geometry().bottom() - 1);
            const QRect words[] = {dlg.FeedLbl->geometry(), dlg.FeedKorrLbl->geometry()};
            EXPECT_FALSE(wrong.intersects(sought));
            for (const QRect& r : {wrong, sought, words[0], words[1]})
                EXPECT_TRUE(free.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            for (const QRect& w : words) {
                // A ring is hollow, so a word may overlap its rectangle if it lies wholly within
                // the inner area, one pen in from the edge. A word that crosses the line fails.
                EXPECT_FALSE(w.intersects(wrong) && !dlg.RingRect(0).adjusted(pen, pen, -pen, -pen).contains(w));
                EXPECT_FALSE(w.intersects(sought) && !dlg.RingRect(2).adjusted(pen, pen, -pen, -pen).contains(w));
            }
            // The ring stays around its picture.
            EXPECT_TRUE(dlg.RingRect(0).contains(dlg.Image[0]->geometry()));
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        // Puts the forms back to the design size of 800 by 600, so the large screen does not carry
        // over into the next test.
        ScaleForms(ScaleFactors{}, 800, 600);
    }
}

TEST_F(KatQueryTest, PictureQueryRightClickDrawsGreenThenDarkGreen)
{
    TBmpAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    int result = katui::RunModal(dlg, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // The target is Köln from the fixture, so picture 1 is the right one.
        QTest::mouseClick(dlg.Image[1], Qt::LeftButton);
        EXPECT_EQ(dlg.LastRingColors(), (QVector<QColor>{QColor(0, 255, 0)}));
        EXPECT_EQ(dlg.FeedLbl->text(), "Korrekt");
        EXPECT_FALSE(dlg.FeedKorrLbl->isVisible());
        dlg.repaint();
        EXPECT_EQ(dlg.LastRingColors(), (QVector<QColor>{QColor(0, 128, 0)}));
        // After an answer Escape is accepted and gives 1, the same result as OKBtn.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(series.Set->Cells[4][3].HitAtDepth[3], 1);
}

TEST_F(KatQueryTest, PictureQueryInATestRunNamesThePicturePosition)
{
    TestRun = true;
    series.Target = "Frankfurt";
    series.Depth = 2;
    TBmpAbfragDlg dlg;
    dlg.SetQuery(&series, series.Target, 3);
    dlg.show();
    // The position counts from 1, so Frankfurt at index 2 becomes P.3. Lev.2 follows series.Depth,
    // which differs here from the 3 passed to SetQuery.
    EXPECT_EQ(dlg.QuestionPanel->Caption(), "Stadt? (P.3,Frankfurt,Lev.2)");
    dlg.hide();
}

} // namespace
