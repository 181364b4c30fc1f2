// The daily results window: views by radio group, the explanation button,
// the Escape key, and printing the chosen view to a landscape PDF page.
#include "results/daily/ui/TTagDlg.h"

#include "core/DateTime.h"
#include "core/Globals.h"
#include "results/daily/ui/KatFeedback.h"
#include "results/daily/ui/SeqFeedback.h"
#include "richtext/ui/TViewRichEdit.h"
#include "support/MessageRecorder.h"
#include "support/ModalHelper.h"
#include "users/Session.h"
#include "widgets/HelpTopic.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// The folder lies under the working directory and is made on first use; mkpath also succeeds when
// it is already there. Output stays on disk between runs, so a test that checks whether a file
// exists has to remove the old one first.
QString outDir()
{
    QString dir = QDir::currentPath() + "/daily_out";
    QDir().mkpath(dir);
    return dir;
}

// The dialog takes its data from globals, so each test starts from an empty run, a reset summary,
// zero totals and a fixed clock. A test that needs results calls fillRun before it shows the
// dialog, because showing is what computes the data of the views.
class TTagDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionResults = std::make_unique<tSessionResults>();
        Summary.reset();
        CurrentUserName = "Anna";
        CurrentUser = nullptr;
        TeleSessionsTotal = MemoSessionsTotal = WortSessionsTotal = BildSessionsTotal = 0.0;
        FontScale = 1.0;
        SetClockSource([] { return EncodeDateTime({2009, 2, 14, 10, 30, 0, 0}); });
    }
    void TearDown() override
    {
        SessionResults.reset();
        SetClockSource(nullptr);
        // The handler set in the explanations test captures a local list by reference, so it must
        // not stay installed once that test body has ended.
        SetHelpTopicHandler(nullptr);
    }

    // A run with a few finished series and an earlier history.
    void fillRun()
    {
        // Slot 0 of these arrays is filler: depths and modes count from 1. Two hits out of three
        // queries at depth 1 give the 200/3 percent that the first test expects in
        // WortPctToday[1].
        auto w = std::make_unique<tWortKatStat>();
        w->Queries = {0, 3, 2, 1, 0};
        w->Hits = {0, 2, 1, 1, 0};
        SessionResults->WortResults.push_back(std::move(w));
        auto b = std::make_unique<tBmpKatStat>();
        b->Queries = {0, 4, 2, 0, 0};
        b->Hits = {0, 4, 1, 0, 0};
        SessionResults->BildResults.push_back(std::move(b));
        auto t = std::make_unique<tTeleStat>();
        t->Mode = 1;
        t->SafeLength = 5;
        t->MaxLength = 7;
        SessionResults->TeleResults.push_back(std::move(t));
        auto m = std::make_unique<tBmpSndStat>();
        m->Mode = 3;
        m->SafeLength = 4;
        m->MaxLength = 5;
        SessionResults->MemoResults.push_back(std::move(m));
        // kMissing and kMissingDouble mark a depth or mode without history, which differs from a
        // real result of 0. The longest telephone span here, 8, exceeds today's 7 and so sets
        // MaxSpan in the sequence view.
        Summary.WortHitPct = {0, 80.0, 55.5, 30.0, kMissingDouble};
        Summary.WortSessions = {0, 5, 5, 2, 0};
        Summary.BildHitPct = {0, 90.0, kMissingDouble, kMissingDouble, kMissingDouble};
        Summary.TeleMax = {0, 8, kMissing, 6};
        Summary.TeleSafeAvg = {0, 6.5, kMissingDouble, 5.0};
        Summary.TeleSessions = {0, 4, 0, 1};
        Summary.MemoMax = {0, kMissing, 5, kMissing};
        Summary.MemoSafeAvg = {0, kMissingDouble, 4.0, kMissingDouble};
        Summary.MemoSessions = {0, 0, 2, 0};
        // The totals are separate globals and have to agree with the counts above by hand: 4 + 0 +
        // 1 telephone, 0 + 2 + 0 memo and 5 + 5 + 2 + 0 word sessions.
        TeleSessionsTotal = 5;
        MemoSessionsTotal = 2;
        WortSessionsTotal = 12;
        BildSessionsTotal = 1;
    }

    // Turns the PDF into a picture through the external pdftoppm. With -singlefile the output is
    // exactly prefix + ".png", without a page number, which is the name loaded at the end. At 60
    // dpi a landscape A4 page comes to about 702 x 496 pixels. False means that no picture could
    // be had.
    static bool renderPdf(const QString& pdf, const QString& prefix, QImage& page)
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            return false;
        QProcess proc;
        proc.start("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, prefix});
        if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
            return false;
        return page.load(prefix + ".png");
    }
};

// Splits a colour number with red in the lowest byte, then green, then blue. For example 15851725
// = 205 + 224 * 256 + 241 * 65536 gives QColor(205, 224, 241).
QColor colourNumber(int n)
{
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}
} // namespace

TEST_F(TTagDlgTest, ShowingResetsButtonsViewsAndData)
{
    fillRun();
    TTagDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "aktuelle Ergebnisse");
    // isVisibleTo asks whether the button would appear if the dialog were shown. Plain isVisible
    // is false for any child of a hidden window and would prove nothing here.
    EXPECT_FALSE(dlg.TipBtn()->isVisibleTo(&dlg));
    // The second group entry and another view index are set before showing, so that the checks for
    // entry 0 and the Kat view below can only pass if showing resets them.
    dlg.Group()->SetItemIndex(1);
    dlg.ShowView(2);
    dlg.show();
    QApplication::processEvents();

    EXPECT_TRUE(dlg.TipBtn()->isVisible());
    EXPECT_EQ(dlg.TipBtn()->text(), "Erklärungen");
    EXPECT_EQ(dlg.PrintBtn()->text(), "&Drucken");
    EXPECT_EQ(dlg.OKBtn()->text(), "&Zurück");
    const int panelW = dlg.StatusPanel()->width();
    EXPECT_EQ(dlg.ProgressBtn()->text(), "&Verlauf");
    // Four buttons in a centred row with equal gaps; at 800 pixels the row
    // of 200-pixel buttons 50 apart is too wide and shrinks.
    const int gap = dlg.TipBtn()->x() - dlg.PrintBtn()->geometry().right() - 1;
    // QRect::right() is x + width - 1, hence the extra - 1 to get the free pixels between two
    // buttons.
    EXPECT_EQ(dlg.ProgressBtn()->x() - dlg.TipBtn()->geometry().right() - 1, gap);
    EXPECT_EQ(dlg.OKBtn()->x() - dlg.ProgressBtn()->geometry().right() - 1, gap);
    EXPECT_NEAR(dlg.PrintBtn()->x(), panelW - 1 - dlg.OKBtn()->geometry().right(), 2);
    EXPECT_GT(gap, 30);
    // At full size the row would need 4 * 200 + 3 * 50 = 950 pixels, more than the 800 available.
    EXPECT_LT(dlg.TipBtn()->width(), 200);
    EXPECT_EQ(dlg.StatusPanel()->height(), 40);
    EXPECT_EQ(dlg.StatusPanel()->geometry().bottom(), dlg.height() - 1);
    EXPECT_EQ(dlg.RightPanel()->height(), 55);

    EXPECT_EQ(dlg.Group()->ItemIndex(), 0);
    EXPECT_EQ(dlg.Group()->Items(),
              QStringList({"Wort-Fahndung / Bild-Fahndung", "Telefonvermittler / Memo-Protokoll"}));
    EXPECT_TRUE(dlg.KatFeed()->isVisible());
    EXPECT_FALSE(dlg.SeqFeed()->isVisible());
    EXPECT_EQ(dlg.KatFeed()->geometry(), dlg.ClientPanel()->rect());

    // Data of this run against the summary.
    EXPECT_DOUBLE_EQ(dlg.KatFeed()->Data().WortPctToday[1], 200.0 / 3.0);
    EXPECT_EQ(dlg.KatFeed()->Data().WortPctEarlier[2], 55.5);
    EXPECT_EQ(dlg.KatFeed()->Data().WortSessionsTotal, 12.0);
    EXPECT_EQ(dlg.SeqFeed()->Data().TeleSafeToday[1], 5.0);
    // The largest of today's lengths 7 and 5 and the earlier 8, 6 and 5.
    EXPECT_EQ(dlg.SeqFeed()->Data().MaxSpan, 8);
    EXPECT_EQ(dlg.SeqFeed()->Data().MemoCountToday[3], 1);

    // The data follow the run at every showing.
    dlg.hide();
    // Cleared while the dialog is hidden, so only a fresh computation at the next show can notice
    // it. The mode then reads as missing, not as 0.
    SessionResults->TeleResults.clear();
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.SeqFeed()->Data().TeleSafeToday[1], kMissingDouble);
    dlg.hide();
}

TEST_F(TTagDlgTest, FollowsTheScreenScaling)
{
    TTagDlg dlg;
    dlg.Memo()->setPlainText("left over");
    // Scaling comes before the first show, so the layout made on showing has to work from the
    // scaled sizes. 1024 / 800 = 1.28 turns the status panel's height of 40 into 51.
    ScaleWindow(&dlg, ComputeScaleFactors(1.0, 1024, 768), 1024, 768);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.size(), QSize(1024, 768));
    EXPECT_EQ(dlg.StatusPanel()->geometry(), QRect(0, 768 - 51, 1024, 51));
    EXPECT_EQ(dlg.RightPanel()->geometry().bottom() + 1, dlg.StatusPanel()->y());
    EXPECT_EQ(dlg.RightPanel()->width(), 1024);
    EXPECT_EQ(dlg.ClientPanel()->geometry(), QRect(0, 0, 1024, dlg.RightPanel()->y()));
    EXPECT_EQ(dlg.KatFeed()->geometry(), dlg.ClientPanel()->rect());
    EXPECT_EQ(dlg.SeqFeed()->geometry(), dlg.ClientPanel()->rect());
    // The row of four stays centred and inside the panel.
    EXPECT_GE(dlg.PrintBtn()->x(), 0);
    const int between = dlg.ProgressBtn()->x() - dlg.TipBtn()->geometry().right() - 1;
    // Explanation and progress are the two middle buttons of four, so the middle of the gap
    // between them is the middle of the whole row. Two pixels are allowed for rounding.
    EXPECT_NEAR(dlg.TipBtn()->geometry().right() + 1 + between / 2, 1024 / 2, 2);
    const QRect group = dlg.Group()->geometry();
    EXPECT_LE(group.bottom(), dlg.RightPanel()->height());
    EXPECT_NEAR(group.center().x(), 512, 2);
    EXPECT_TRUE(dlg.Memo()->toPlainText().isEmpty());
    dlg.hide();
}

TEST_F(TTagDlgTest, RadioGroupSwitchesTheViews)
{
    TTagDlg dlg;
    dlg.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg.Group()->Button(1), Qt::LeftButton);
    EXPECT_EQ(dlg.Group()->ItemIndex(), 1);
    EXPECT_TRUE(dlg.SeqFeed()->isVisible());
    EXPECT_FALSE(dlg.KatFeed()->isVisible());
    QTest::mouseClick(dlg.Group()->Button(0), Qt::LeftButton);
    EXPECT_TRUE(dlg.KatFeed()->isVisible());
    EXPECT_FALSE(dlg.SeqFeed()->isVisible());
    // Only indexes 0 and 1 have a view; with any other, the Kat view is still expected on screen.
    dlg.ShowView(3);
    EXPECT_TRUE(dlg.KatFeed()->isVisible());
    dlg.hide();
}

TEST_F(TTagDlgTest, ExplanationsOpenTheStatisticsTopic)
{
    QStringList topics;
    SetHelpTopicHandler([&](const QString& t) { topics << t; });
    TTagDlg dlg;
    dlg.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg.TipBtn(), Qt::LeftButton);
    // Comparing the whole list also proves that one click calls the handler exactly once.
    EXPECT_EQ(topics, QStringList{"stat"});
    dlg.hide();
}

TEST_F(TTagDlgTest, EscapeGivesZeroAndBackGivesOne)
{
    TTagDlg dlg;
    ModalGuard guard;
    // The action is registered first because ShowModal does not return until the dialog is closed.
    // The same dialog is then run three times, so the 0 from Escape must not carry over into the
    // next result.
    OnModal([&](QWidget*) { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.ShowModal(), 0);
    OnModal([&](QWidget*) { QTest::mouseClick(dlg.OKBtn(), Qt::LeftButton); });
    EXPECT_EQ(dlg.ShowModal(), 1);
    OnModal([&](QWidget*) { QTest::keyClick(&dlg, Qt::Key_Return); });
    EXPECT_EQ(dlg.ShowModal(), 1);
}

TEST_F(TTagDlgTest, CancelledPrintDialogPrintsNothing)
{
    TTagDlg dlg;
    const QString pdf = outDir() + "/cancelled.pdf";
    QFile::remove(pdf);
    int asked = 0;
    // The hook takes the place of the print dialog and its return value is the user's answer,
    // false meaning cancel. It still directs the printer to a PDF, so a print made despite the
    // cancel would show up as a file.
    dlg.SetPrintDialogHook([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    dlg.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg.PrintBtn(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    dlg.hide();
}

TEST_F(TTagDlgTest, PrintsTheChosenViewOnALandscapePage)
{
    fillRun();
    CurrentUserName = "Anna";
    MessageRecorder messages;
    TTagDlg dlg;
    dlg.show();
    QApplication::processEvents();

    struct View {
        int index;
        const char* name;
    } views[] = {{0, "kat"}, {1, "seq"}};
    for (const View& v : views) {
        const QString pdf = outDir() + "/" + v.name + ".pdf";
        QFile::remove(pdf);
        // Set anew in each round because the lambda holds a reference to pdf, which lives only for
        // one pass of the loop.
        dlg.SetPrintDialogHook([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setResolution(300);
            return true;
        });
        QTest::mouseClick(dlg.Group()->Button(v.index), Qt::LeftButton);
        QTest::mouseClick(dlg.PrintBtn(), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(pdf)) << v.name;

        // The screen colours are back.
        EXPECT_EQ(dlg.KatFeed()->TextColor(), colourNumber(15851725));
        EXPECT_EQ(dlg.SeqFeed()->TextColor(), colourNumber(15792855));
        EXPECT_EQ(dlg.KatFeed()->Color(), QColor(Qt::black));
        EXPECT_EQ(dlg.SeqFeed()->Color(), QColor(Qt::black));

        QImage page;
        // The checks above need no renderer and have already run for this view. GTEST_SKIP returns
        // from the test body, so without a picture the loop ends here.
        if (!renderPdf(pdf, outDir() + "/" + v.name, page)) {
            GTEST_SKIP() << "pdftoppm not available";
        }
        EXPECT_GT(page.width(), page.height()) << "landscape";
        // White paper in the view's rectangle, with dark print on it.
        const QRect view(page.width() / 8, page.height() / 8, 3 * page.width() / 4, 3 * page.height() / 4);
        // The view is expected in the middle three quarters of the page, with an eighth left free
        // on each side.
        int white = 0, dark = 0, blue = 0;
        for (int y = view.top(); y <= view.bottom(); y += 2)
            for (int x = view.left(); x <= view.right(); x += 2) {
                const QColor c = page.pixelColor(x, y);
                if (c.lightness() > 240)
                    ++white;
                else if (c.red() < 90 && c.green() < 90 && c.blue() < 90)
                    ++dark;
                // Pure blue has a lightness of about 127 and a blue part of 255, so it counts
                // neither as white nor as dark and needs a test of its own.
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    ++blue;
            }
        // Every second pixel is sampled in both directions, hence the halved sides. About 526 x
        // 372 pixels give 263 * 186 = 48918 samples, of which more than 36688 must be white.
        const int all = (view.width() / 2) * (view.height() / 2);
        EXPECT_GT(white, all * 3 / 4) << v.name;
        EXPECT_GT(dark, 100) << v.name;
        EXPECT_EQ(blue, 0) << v.name;
        // The header above the view.
        int headerDark = 0;
        // The strip above the view is scanned pixel by pixel over the full page width, since small
        // lettering at 60 dpi leaves few dark pixels.
        for (int y = 0; y < view.top(); ++y)
            for (int x = 0; x < page.width(); ++x)
                headerDark += page.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(headerDark, 20) << v.name;
    }
    EXPECT_TRUE(messages.messages().empty());
    dlg.hide();
}

TEST_F(TTagDlgTest, ScreenShotsOfBothViews)
{
    fillRun();
    TTagDlg dlg;
    dlg.show();
    QApplication::processEvents();
    QImage kat = dlg.grab().toImage();
    QTest::mouseClick(dlg.Group()->Button(1), Qt::LeftButton);
    QApplication::processEvents();
    QImage seq = dlg.grab().toImage();
    EXPECT_TRUE(kat.save(outDir() + "/tagdlg_kat.png"));
    EXPECT_TRUE(seq.save(outDir() + "/tagdlg_seq.png"));
    // The views fill the window above the radio group, on black.
    EXPECT_EQ(kat.pixelColor(5, dlg.ClientPanel()->height() / 2), QColor(Qt::black));
    EXPECT_EQ(seq.pixelColor(5, dlg.ClientPanel()->height() / 2), QColor(Qt::black));
    EXPECT_NE(kat, seq);
    dlg.hide();
}
