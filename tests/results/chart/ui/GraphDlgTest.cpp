/*
 * Opens the result windows on fixed counters and checks their bars, titles, layout, modal results
 * and printed pages. The data is handed over first, by SetCountsSource or SetStat, and the charts
 * take it when the window is shown, so a test that changes the data hides the window and shows it
 * again. For printing, a chooser function takes the place of the print dialog and sends the page
 * to a PDF in a temporary folder, which is then examined with the poppler tools if they are
 * installed. The printing tests also set the user name and the clock, which are shared by the
 * whole process, and put them back afterwards.
 */
#include "results/chart/ui/TBmpSndGraphDlg.h"
#include "results/chart/ui/TGraphDlg.h"
#include "results/chart/ui/TTeleGraphDlg.h"
#include "results/chart/ui/tGraphPanel.h"

#include "core/DateTime.h"
#include "support/MessageRecorder.h"
#include "support/ModalHelper.h"
#include "tips/ui/TSingleTipDlg.h"
#include "users/Session.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A bar reduced to what the tests compare. The equality is exact, also for the double, which works
// because the percentages are already rounded to one decimal.
struct BarSeen {
    QString name;
    double value;
    QColor color;
    bool operator==(const BarSeen&) const = default;
};

std::vector<BarSeen> barsOf(const tGraphPanel* chart)
{
    std::vector<BarSeen> out;
    for (const auto& b : chart->Bars())
        out.push_back({b.Name, b.Value, b.Color});
    return out;
}

// Both views add up to the same 8 answers with 6 hits. Depth 1 gives 4 of 5, or 80.0, and depth 2
// gives 2 of 3, or 66.7; "Stadt" was not asked and must not appear as a bar.
tKatGraphCounts depthsOneAndTwo()
{
    tKatGraphCounts c;
    c.Categories = {{"Kleidung", 3, 2}, {"Stadt", 0, 0}, {"Auffälligkeiten", 4, 4}, {"Haarfarbe", 1, 0}};
    c.AskedAtDepth = {0, 5, 3, 0, 0};
    c.HitAtDepth = {0, 4, 2, 0, 0};
    return c;
}

// Hits of 3, 2, 1 and 0 in three trials each make bars of 100.0, 66.7, 33.3 and 0.0.
tTeleStat teleRecord()
{
    tTeleStat s;
    s.Mode = 1;
    s.TrialCount = 20;
    s.MinLength = 3;
    s.MaxLength = 6;
    for (int len = 3; len <= 6; ++len)
        s.TrialsPerLength[len] = 3;
    s.HitsPerLength[3] = 3;
    s.HitsPerLength[4] = 2;
    s.HitsPerLength[5] = 1;
    return s;
}

// Gives 4 of 4, 3 of 5 and 0 of 1, so bars of 100.0, 60.0 and 0.0. The ten trials match
// TrialCount.
tBmpSndStat memoRecord()
{
    tBmpSndStat s;
    s.Mode = 2;
    s.TrialCount = 10;
    s.MinLength = 2;
    s.MaxLength = 4;
    s.TrialsPerLength[2] = 4;
    s.HitsPerLength[2] = 4;
    s.TrialsPerLength[3] = 5;
    s.HitsPerLength[3] = 3;
    s.TrialsPerLength[4] = 1;
    return s;
}

// The bar colour that both span windows share, on the screen and on the printed page.
const QColor kSpan(82, 191, 160);

// With QUORVEL_SHOT_DIR set, pictures of the windows and the printed pages
// are kept there for a look by eye.
QString shotDir()
{
    return qEnvironmentVariable("QUORVEL_SHOT_DIR");
}

// Does nothing unless the folder is set, so the tests don't depend on it.
void keepShot(QWidget& w, const QString& name)
{
    if (!shotDir().isEmpty())
        w.grab().save(shotDir() + "/" + name + ".png");
}

} // namespace

TEST(TGraphDlg, WordChartsFromTheCountersOfTheSet)
{
    TGraphDlg dlg;
    std::vector<int> askedKinds;
    dlg.SetCountsSource([&](int kind) {
        askedKinds.push_back(kind);
        return depthsOneAndTwo();
    });
    // The kind has to be set before the window is shown: showing asks the source once and passes
    // this number on.
    dlg.GraphKind = 2;
    dlg.show();
    EXPECT_EQ(askedKinds, std::vector<int>{2});
    const QColor depth(134, 242, 202), cat(140, 158, 242);
    EXPECT_EQ(barsOf(dlg.LevelChart), (std::vector<BarSeen>{{"letztes", 80.0, depth}, {"vorletztes", 66.7, depth}}));
    EXPECT_EQ(
        barsOf(dlg.CatChart),
        (std::vector<BarSeen>{{"Kleidung", 66.7, cat}, {"Auffälligkeiten", 100.0, cat}, {"Haarfarbe", 0.0, cat}}));
    EXPECT_EQ(dlg.LevelChart->Title(), "Wortfahndung: Treffer pro Position");
    EXPECT_EQ(dlg.CatChart->Title(), "Wortfahndung: Treffer pro Kategorie");
    // The upper panel takes half of the window's height, and each chart fills its own panel
    // completely.
    EXPECT_EQ(dlg.TopPanel->height(), dlg.height() / 2);
    EXPECT_EQ(dlg.LevelChart->size(), dlg.TopPanel->size());
    EXPECT_EQ(dlg.CatChart->size(), dlg.ClientPanel->size());
    EXPECT_EQ(dlg.windowTitle(), "Ergebnisse");
    keepShot(dlg, "GraphDlg");
}

TEST(TGraphDlg, PictureChartsAndUnknownKinds)
{
    TGraphDlg dlg;
    dlg.SetCountsSource([](int) { return depthsOneAndTwo(); });
    dlg.GraphKind = 1;
    dlg.show();
    EXPECT_EQ(dlg.LevelChart->Bars()[0].Color, QColor(0, 0, 255));
    EXPECT_EQ(dlg.CatChart->Bars()[0].Color, QColor(255, 0, 0));
    EXPECT_EQ(dlg.LevelChart->Title(), "Bildfahndung: Treffer pro Position");
    EXPECT_EQ(dlg.CatChart->Title(), "Bildfahndung: Treffer pro Kategorie");
    // The charts are refilled on showing, and show() on a window that is already visible would
    // change nothing, so it is hidden first.
    dlg.hide();

    // Another kind leaves the charts as they are.
    dlg.SetCountsSource([](int) { return tKatGraphCounts{}; });
    // The source now returns empty counts. The two bars still there prove that kind 0 did not take
    // them over.
    dlg.GraphKind = 0;
    dlg.show();
    EXPECT_EQ(dlg.LevelChart->Bars().size(), 2u);
    dlg.hide();
    // No answers at all: titles only.
    dlg.GraphKind = 2;
    dlg.show();
    EXPECT_TRUE(dlg.LevelChart->Bars().empty());
    EXPECT_TRUE(dlg.CatChart->Bars().empty());
}

// The windows are not shown here, so these are the values before any data arrives. They differ
// from those of a bare tGraphPanel, whose top margin for example is 20 and not 30 or 40.
TEST(TGraphDlg, ChartsStartAsTheWindowDesignsThem)
{
    TGraphDlg dlg;
    for (tGraphPanel* c : {dlg.LevelChart, dlg.CatChart}) {
        EXPECT_EQ(c->Title(), "Treffer");
        EXPECT_EQ(c->BarCount(), 0);
        EXPECT_EQ(c->TopFrame(), 30);
        EXPECT_EQ(c->BottomFrame(), 50);
        EXPECT_EQ(c->BarColor(), QColor(Qt::black));
        EXPECT_EQ(c->BackColor(), QColor(192, 192, 192));
    }
    TTeleGraphDlg tele;
    EXPECT_EQ(tele.LevelChart->FrameWidth(), 1);
    // These bars are placeholders from the design; showing the window with a record replaces them.
    EXPECT_EQ(tele.LevelChart->BarCount(), 2);
    EXPECT_EQ(tele.LevelChart->TopFrame(), 40);
    TBmpSndGraphDlg memo;
    EXPECT_EQ(memo.LevelChart->BarCount(), 1);
    EXPECT_TRUE(memo.LevelChart->Title().isEmpty());
    EXPECT_EQ(memo.LevelChart->TopFrame(), 40);
}

TEST(TTeleGraphDlg, OneBarPerLengthWithItsPercentage)
{
    TTeleGraphDlg dlg;
    dlg.SetStat(teleRecord());
    dlg.show();
    EXPECT_EQ(barsOf(dlg.LevelChart), (std::vector<BarSeen>{{"% Länge 3", 100.0, kSpan},
                                                            {"% Länge 4", 66.7, kSpan},
                                                            {"% Länge 5", 33.3, kSpan},
                                                            {"% Länge 6", 0.0, kSpan}}));
    EXPECT_EQ(dlg.LevelChart->Title(), "Telefonvermittlung (nur Hören, 20 Übungen)");
    keepShot(dlg, "TeleGraphDlg");
    dlg.hide();
    tTeleStat odd = teleRecord();
    // A mode without a name must still give a title, with the word before the comma left empty.
    odd.Mode = 9;
    dlg.SetStat(odd);
    dlg.show();
    EXPECT_EQ(dlg.LevelChart->Title(), "Telefonvermittlung (, 20 Übungen)");
}

TEST(TBmpSndGraphDlg, OneBarPerLengthWithItsPercentage)
{
    TBmpSndGraphDlg dlg;
    dlg.SetStat(memoRecord());
    dlg.show();
    EXPECT_EQ(
        barsOf(dlg.LevelChart),
        (std::vector<BarSeen>{{"% Länge 2", 100.0, kSpan}, {"% Länge 3", 60.0, kSpan}, {"% Länge 4", 0.0, kSpan}}));
    EXPECT_EQ(dlg.LevelChart->Title(), "Memo-Protokoll (nur Sehen, 10 Übungen)");
    keepShot(dlg, "BmpSndGraphDlg");
}

TEST(ResultGraphs, ButtonsAreCentredInTheStatusPanel)
{
    TTeleGraphDlg dlg;
    // Showing the window is expected to clear this caption, so a text is put there first.
    dlg.StatusPanel->SetCaption("alt");
    dlg.show();
    // The middle button fixes the positions: the print button ends 50 pixels to the left of it and
    // the close button starts 50 pixels to the right. The halves are integer divisions, as in the
    // expected positions.
    const int centre = dlg.StatusPanel->width() / 2 - dlg.CommentBtn->width() / 2;
    EXPECT_EQ(dlg.CommentBtn->x(), centre);
    EXPECT_EQ(dlg.PrintBtn->x() + dlg.PrintBtn->width() + 50, centre);
    EXPECT_EQ(dlg.OKBtn->x(), centre + dlg.CommentBtn->width() + 50);
    EXPECT_TRUE(dlg.StatusPanel->Caption().isEmpty());
    EXPECT_EQ(dlg.StatusPanel->height(), 40);
    EXPECT_EQ(dlg.PrintBtn->text(), "&Drucken");
    EXPECT_EQ(dlg.CommentBtn->text(), "&Tipps");
    EXPECT_EQ(dlg.OKBtn->text(), "&Schließen");
}

TEST(ResultGraphs, EscapeAndCloseResults)
{
    // ShowModal blocks until the window closes, so what is to happen inside is registered with
    // OnModal before each call.
    auto escape = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    ModalGuard guard;
    TGraphDlg graph;
    OnModal(escape);
    EXPECT_EQ(graph.ShowModal(), 2);
    TBmpSndGraphDlg memo;
    OnModal(escape);
    EXPECT_EQ(memo.ShowModal(), 2);
    TTeleGraphDlg tele;
    tele.SetStat(teleRecord());
    OnModal(escape);
    // Escape ends this window with 0, where the two others return 2. Callers that compare the
    // result must keep the difference in mind.
    EXPECT_EQ(tele.ShowModal(), 0);
    EXPECT_FALSE(tele.isVisible());

    TTeleGraphDlg tele2;
    OnModal([&](QWidget*) { tele2.OKBtn->click(); });
    EXPECT_EQ(tele2.ShowModal(), 1);
    TBmpSndGraphDlg memo2;
    // Return must reach the close button and not the print button. If printing started after all,
    // this chooser would fail the test and refuse the printer.
    memo2.SetPrinterChooser([](QPrinter&, QWidget*) {
        ADD_FAILURE() << "Return printed";
        return false;
    });
    OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(memo2.ShowModal(), 1);
}

TEST(ResultGraphs, TipsButtonShowsTheTipsWindow)
{
    TSingleTipDlg tips;
    TBmpSndGraphDlg dlg;
    dlg.SetShowTips([&tips] { tips.ShowModal(); });
    bool tipsShown = false;
    OnModal([&](QWidget*) {
        // The click returns only after the tips window has closed; the next line then closes the
        // graph window with result 1.
        dlg.CommentBtn->click(); // runs the tips window's own modal loop
        dlg.OKBtn->click();
    });
    // Set up before ShowModal, because the timer has to fire inside the nested loop of the tips
    // window. Without it nobody would close that window and the test would hang.
    QTimer::singleShot(50, [&] {
        tipsShown = QApplication::activeModalWidget() == &tips;
        tips.OKBtn->click();
    });
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_TRUE(tipsShown);
}

namespace {

// Gives each printing test its own folder, a fixed user and a fixed moment, and records the
// messages that printing raises.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.path() + "/seite.pdf";
        CurrentUserName = "Anna";
        // The previous clock source is kept, because the replacement holds for the whole process
        // until TearDown puts the old one back.
        oldClock = SetClockSource([] { return EncodeDateTime({2026, 12, 15, 10, 30, 0, 0}); });
    }
    void TearDown() override
    {
        SetClockSource(oldClock);
        CurrentUserName = "-";
    }
    // Answers for the print dialog: the chooser prepares the printer, and its true lets the
    // printing go on. The lambda uses the fixture's path, so the dialog must not outlive the
    // fixture.
    void toPdf(TResultGraphForm& dlg)
    {
        dlg.SetPrinterChooser([this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(300);
            return true;
        });
    }
    // pdfinfo's "Pages:" and "Page size:" lines.
    QString pdfInfo()
    {
        QProcess p;
        p.start("pdfinfo", {pdf});
        // An empty text stands for a tool that didn't finish in ten seconds; the caller's pattern
        // checks then fail.
        if (!p.waitForFinished(10000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The assertions and the skip in here leave only this helper; the calling test goes on with
    // its next line.
    void expectOneLandscapePage(const QString& shotName)
    {
        ASSERT_TRUE(QFile::exists(pdf));
        if (!shotDir().isEmpty()) {
            // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
            QFile::remove(shotDir() + "/" + shotName + ".pdf");
            QFile::copy(pdf, shotDir() + "/" + shotName + ".pdf");
        }
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
        const QString info = pdfInfo();
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // Landscape is judged by the page size alone: the first number, the width, must be the
        // larger one.
        EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << info.toStdString();
    }

    // The page rendered by pdftoppm; a null image when it is not installed.
    QImage renderedPage()
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            return {};
        QProcess p;
        // Anti-aliasing is off so that the bars keep their exact colours for countColor. With
        // -singlefile the name gets no page number, which is why the result is simply seite.png.
        p.start("pdftoppm",
                {"-png", "-r", "50", "-aa", "no", "-aaVector", "no", "-singlefile", pdf, dir.path() + "/seite"});
        if (!p.waitForFinished(20000))
            return {};
        return QImage(dir.path() + "/seite.png");
    }
    static int countColor(const QImage& image, const QColor& c)
    {
        // Counts exact matches, so a blended edge pixel is not taken for the colour.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == c)
                    ++n;
        return n;
    }

    QTemporaryDir dir;
    QString pdf;
    ClockSource oldClock;
    MessageRecorder recorder;
};

} // namespace

TEST_F(Printing, HeaderNamesTheDetectiveAndTheMoment)
{
    // The name and the moment come from SetUp, and the date is written day first.
    EXPECT_EQ(TResultGraphForm::HeaderText(), "Quorvel Anna, 15.12.2026 10:30:00");
}

TEST_F(Printing, KeepTrackGraphPrintsOneLandscapePage)
{
    TGraphDlg dlg;
    dlg.SetCountsSource([](int) { return depthsOneAndTwo(); });
    dlg.GraphKind = 2;
    dlg.show();
    toPdf(dlg);
    dlg.PrintBtn->click();
    expectOneLandscapePage("GraphDlg");
    // The charts are printed on white: no silver anywhere, the bars in
    // their colours.
    QImage page = renderedPage();
    // Without pdftoppm the image is null and the colour checks are left out; the checks on the
    // window below still run.
    if (!page.isNull()) {
        EXPECT_GT(page.width(), page.height());
        EXPECT_EQ(countColor(page, QColor(192, 192, 192)), 0);
        EXPECT_GT(countColor(page, QColor(134, 242, 202)), 100);
        EXPECT_GT(countColor(page, QColor(140, 158, 242)), 100);
    }
    // Printing switches the charts to white for the page; afterwards the silver and the normal
    // mode must be back.
    EXPECT_EQ(dlg.LevelChart->BackColor(), QColor(192, 192, 192));
    EXPECT_EQ(dlg.CatChart->BackColor(), QColor(192, 192, 192));
    EXPECT_FALSE(dlg.LevelChart->Printing());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(Printing, SpanGraphsPrintOneLandscapePage)
{
    TTeleGraphDlg tele;
    tele.SetStat(teleRecord());
    tele.show();
    toPdf(tele);
    tele.PrintBtnClick();
    expectOneLandscapePage("TeleGraphDlg");
    EXPECT_EQ(tele.LevelChart->BackColor(), QColor(192, 192, 192));
    // Both windows print to the same path. Without the removal the first page could pass for the
    // second one.
    QFile::remove(pdf);

    TBmpSndGraphDlg memo;
    memo.SetStat(memoRecord());
    memo.show();
    toPdf(memo);
    memo.PrintBtnClick();
    expectOneLandscapePage("BmpSndGraphDlg");
    QImage page = renderedPage();
    if (!page.isNull()) {
        EXPECT_EQ(countColor(page, QColor(192, 192, 192)), 0);
        EXPECT_GT(countColor(page, kSpan), 100);
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(Printing, CancelledPrintDialogPrintsNothing)
{
    TTeleGraphDlg tele;
    tele.SetStat(teleRecord());
    tele.SetPrinterChooser([this](QPrinter& printer, QWidget*) {
        // The printer is fully prepared before the refusal, so a file would appear if the answer
        // were ignored.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    tele.PrintBtnClick();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Printing, UnusablePrinterIsReported)
{
    TBmpSndGraphDlg memo;
    memo.SetStat(memoRecord());
    memo.SetPrinterChooser([this](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder doesn't exist, so the printer cannot write its file although the chooser
        // agreed.
        printer.setOutputFileName(dir.path() + "/fehlt/nicht/da.pdf");
        return true;
    });
    memo.PrintBtnClick();
    ASSERT_EQ(recorder.messages().size(), 1u);
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
    EXPECT_EQ(recorder.messages()[0].text.rfind("Fehler: ", 0), 0u);
    // The background must come back after a failed print too, or the window would stay white.
    EXPECT_EQ(memo.LevelChart->BackColor(), QColor(192, 192, 192));
}

// Scaled by a font scale below 1, the panels' widths shrink with every
// control; shown, the status panel and the charts still span the window.
TEST(ResultGraphs, PanelsSpanTheScaledWindow)
{
    const ScaleFactors f = ComputeScaleFactors(0.9926, 800, 600);
    TTeleGraphDlg tele;
    TBmpSndGraphDlg memo;
    TGraphDlg kat;
    for (TResultGraphForm* form : std::initializer_list<TResultGraphForm*>{&tele, &memo, &kat}) {
        ScaleWindow(form, f, 800, 600);
        EXPECT_EQ(form->StatusPanel->width(), 800) << "aligned to the bottom, it spans the window after the scaling";
        form->show();
        // The bottom panel keeps its own scaled height, and its top edge follows from the window
        // height of 600.
        EXPECT_EQ(form->StatusPanel->geometry(),
                  QRect(0, 600 - form->StatusPanel->height(), 800, form->StatusPanel->height()))
            << form->objectName().toStdString();
        form->hide();
    }
    // What lies above the status panel belongs to the chart panel, or to the splitter in the
    // window with two charts, without a gap.
    EXPECT_EQ(tele.LevelPanel->geometry(), QRect(0, 0, 800, tele.StatusPanel->y()));
    EXPECT_EQ(tele.LevelChart->geometry(), tele.LevelPanel->rect());
    EXPECT_EQ(memo.LevelPanel->geometry(), QRect(0, 0, 800, memo.StatusPanel->y()));
    EXPECT_EQ(kat.Splitter->geometry(), QRect(0, 0, 800, kat.StatusPanel->y()));
}
