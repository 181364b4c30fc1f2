#include "span/ui/TBMPPresentDlg.h"
#include "core/Globals.h"
#include "platform/MediaPlayer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "support/MessageRecorder.h"
#include "support/WaitFor.h"
#include "widgets/DesignFonts.h"
#include "widgets/HelpTopic.h"
#include "widgets/Scaling.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/tViewMemo.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// QUORVEL_WINDOW_SHOTS names a folder for pictures of the window.
void SaveShot(QWidget& window, const char* state)
{
    const QString dir = qEnvironmentVariable("QUORVEL_WINDOW_SHOTS");
    if (!dir.isEmpty())
        window.grab().save(
            QString("%1/%2x%3_BMPPresentDlg_%4.png").arg(dir).arg(window.width()).arg(window.height()).arg(state));
}

// Fails the click of one item once, as an unexpected error would.
class FailingPresentDlg : public TBMPPresentDlg {
public:
    int failItem = -1;

protected:
    void ShowItemPicture(TPicture* slot, int item) override
    {
        if (item == failItem) {
            failItem = -1;
            throw std::runtime_error("Bild kaputt");
        }
        TBMPPresentDlg::ShowItemPicture(slot, item);
    }
};

struct MemoFixture {
    MemoFixture(int mode, int trials, int start, bool testRun = true)
    {
        TestRun = testRun;
        stat.Mode = static_cast<std::int16_t>(mode);
        dlg.Mode = static_cast<std::int16_t>(mode);
        dlg.TrialCount = static_cast<std::uint16_t>(trials);
        dlg.LowerBound = 2;
        dlg.UpperBound = 15;
        dlg.SetStat(&stat);
        dlg.SetStartLength(start);
        dlg.show();
    }
    ~MemoFixture() { SetXMsgHandler(nullptr); }
    bool waitAnswerPhase()
    {
        return WaitFor([&] { return dlg.Series().AcceptsItems(); });
    }
    void click(int item) { QTest::mouseClick(dlg.Tast[static_cast<std::size_t>(item)], Qt::LeftButton); }
    void answer(bool right)
    {
        std::vector<int> items = dlg.Series().Sequence;
        if (!right)
            items.back() = (items.back() + 1) % 10;
        for (int i : items)
            click(i);
    }
    SpanMedia media;
    MessageRecorder rec;
    tBmpSndStat stat;
    FailingPresentDlg dlg;
};

} // namespace

TEST(BMPPresentDlg, ReadyStateAfterShowing)
{
    MemoFixture f(2, 10, 3);
    EXPECT_EQ(f.dlg.windowTitle(), "Memo-Protokoll");
    EXPECT_TRUE(f.dlg.StartPanel->isVisible());
    EXPECT_EQ(f.dlg.StartPanel->text(), "Abfrage (hier!) &starten");
    for (QWidget* w : std::initializer_list<QWidget*>{f.dlg.Pnl, f.dlg.CorrectPanel, f.dlg.ImagePanel, f.dlg.KorrektLbl,
                                                      f.dlg.WrongLbl, f.dlg.AnnoteLlb, f.dlg.NewStartPanel,
                                                      f.dlg.InstruktMemo, f.dlg.pn_Trial})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(f.dlg.AnswerImages[i]->HasPicture(), i < 3) << i;
    for (TPicture* key : f.dlg.Tast)
        EXPECT_TRUE(key->HasPicture());
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "");
    EXPECT_EQ(f.dlg.PauseTimer->interval(), 100);
    EXPECT_EQ(f.dlg.Timer->interval(), 100);
    EXPECT_EQ(f.dlg.EndTimer->interval(), 250);
    EXPECT_EQ(f.dlg.InstruktMemo->Lines(), (QStringList{"Jetzt sind Sie an der Reihe.", "Bitte klicken Sie die ",
                                                        "Bilder in der richtigen", "Reihenfolge an. "}));
    EXPECT_EQ(f.dlg.OKBtn->x(), 800 - f.dlg.OKBtn->width() - 50);
}

TEST(BMPPresentDlg, TimersOfARealRun)
{
    MemoFixture f(2, 10, 3, false);
    EXPECT_EQ(f.dlg.PauseTimer->interval(), 1000);
    EXPECT_EQ(f.dlg.Timer->interval(), 3100);
    EXPECT_EQ(f.dlg.EndTimer->interval(), 2500);
}

TEST(BMPPresentDlg, ClicksOutsideTheAnswerPhaseChangeNothing)
{
    MemoFixture f(2, 10, 2);
    ScriptedRandom r({4, 7});
    f.click(4);
    EXPECT_EQ(f.dlg.Series().AnswerSequence, "");
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "Aufgabe 1 von 10");
    EXPECT_TRUE(f.dlg.ImagePanel->isVisible());
    f.click(4); // presentation
    EXPECT_EQ(f.dlg.Series().AnswerSequence, "");
    ASSERT_TRUE(f.waitAnswerPhase());
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text, "Lösung: 5 8 ");
    EXPECT_TRUE(f.rec.messages()[0].plain);
    EXPECT_TRUE(f.dlg.NewStartPanel->isVisible());
    EXPECT_TRUE(f.dlg.InstruktMemo->isVisible());
    EXPECT_FALSE(f.dlg.ImagePanel->isVisible());
    f.click(4);
    f.click(7);
    EXPECT_TRUE(f.dlg.Series().Evaluated);
    f.click(1); // answer complete
    EXPECT_EQ(f.dlg.Series().AnswerSequence, "5 8 ");
}

TEST(BMPPresentDlg, RightAnswerShowsPraiseAndTheNextTrialFollows)
{
    MemoFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    EXPECT_TRUE(f.dlg.KorrektLbl->isVisible());
    EXPECT_EQ(f.dlg.KorrektLbl->text(), "Toll! Das war korrekt!");
    EXPECT_FALSE(f.dlg.CorrectPanel->isVisible());
    EXPECT_EQ(f.dlg.Pnl->Color(), QColor(82, 191, 160));
    EXPECT_FALSE(f.dlg.InstruktMemo->isVisible());
    EXPECT_TRUE(f.dlg.EndTimer->isActive());
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Series().TrialNo == 2; }));
    EXPECT_FALSE(f.dlg.KorrektLbl->isVisible());
    EXPECT_EQ(f.stat.HitsPerLength[3], 1);
}

TEST(BMPPresentDlg, WrongAnswerShowsTheSequenceAndWaitsForTheUser)
{
    MemoFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(false);
    EXPECT_TRUE(f.dlg.WrongLbl->isVisible());
    EXPECT_TRUE(f.dlg.CorrectPanel->isVisible());
    EXPECT_TRUE(f.dlg.AnnoteLlb->isVisible());
    EXPECT_EQ(f.dlg.AnnoteLlb->text(), "Richtig wäre gewesen:");
    EXPECT_EQ(f.dlg.WrongLbl->text(), "Leider nicht getroffen!");
    EXPECT_EQ(f.dlg.Pnl->Color(), QColor(128, 0, 128));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.dlg.CorrectImages[i]->HasPicture()) << i;
    QTest::qWait(600);
    EXPECT_FALSE(f.dlg.AnnoteLlb->isVisible());
    EXPECT_FALSE(f.dlg.NewStartPanel->isVisible());
    EXPECT_TRUE(f.dlg.StartPanel->isVisible());
    EXPECT_TRUE(f.dlg.WrongLbl->isVisible());
    EXPECT_TRUE(f.dlg.CorrectPanel->isVisible());
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    EXPECT_FALSE(f.dlg.WrongLbl->isVisible());
}

TEST(BMPPresentDlg, NeuEingebenStartsTheAnswerAgainAndKeepsTheSequenceToShow)
{
    MemoFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.click((f.dlg.Series().Sequence[0] + 1) % 10);
    EXPECT_EQ(f.dlg.Series().NextSlot, 2);
    QTest::mouseClick(f.dlg.NewStartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.Series().NextSlot, 1);
    EXPECT_EQ(f.dlg.Series().AnswerSequence, "");
    f.answer(false);
    EXPECT_TRUE(f.dlg.CorrectPanel->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.dlg.CorrectImages[i]->HasPicture()) << i;
}

TEST(BMPPresentDlg, LastWrongAnswerOffersBeendenAndTheNextSeriesStartsFresh)
{
    MemoFixture f(2, 2, 1);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    ASSERT_TRUE(f.waitAnswerPhase());
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    f.answer(false);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.StartPanel->isVisible(); }));
    EXPECT_EQ(f.dlg.StartPanel->text(), "Beenden");
    EXPECT_TRUE(f.dlg.isVisible());
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), 1);
    EXPECT_EQ(f.stat.TrialsPerLength[1], 2);
    EXPECT_EQ(f.stat.HitsPerLength[1], 1);

    tBmpSndStat second;
    f.dlg.SetStat(&second);
    f.dlg.show();
    EXPECT_EQ(f.dlg.StartPanel->text(), "Abfrage (hier!) &starten");
    EXPECT_EQ(f.dlg.Series().TrialNo, 0);
}

TEST(BMPPresentDlg, LastRightAnswerClosesWithResultOne)
{
    MemoFixture f(2, 2, 1);
    int result = -1;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (f.dlg.StartPanel->isVisible())
            f.dlg.StartPanel->click();
        if (f.dlg.Series().AcceptsItems())
            f.answer(true);
    });
    f.dlg.hide();
    driver.start(20);
    result = f.dlg.ShowModal();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(f.stat.SafeLength, 1);
    EXPECT_EQ(f.dlg.Series().CurrentLength, 2);
}

TEST(BMPPresentDlg, FailingClickShowsSystemfehlerAndDoesNotCount)
{
    MemoFixture f(2, 10, 2);
    ScriptedRandom r({3, 6});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.rec.clear();
    f.dlg.failItem = 3;
    f.click(3);
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text, "Systemfehler: Bild kaputt");
    EXPECT_TRUE(f.rec.messages()[0].plain);
    EXPECT_EQ(f.dlg.Series().NextSlot, 1);
    EXPECT_EQ(f.dlg.Series().AnswerSequence, "");
    f.click(3);
    f.click(6);
    EXPECT_TRUE(f.dlg.Series().LastResult);
}

TEST(BMPPresentDlg, MissingPicturesAndSoundsDoNotStopTheSeries)
{
    MemoFixture f(3, 10, 2);
    f.dlg.hide();
    QDir(QString::fromStdString(BmpDir)).removeRecursively();
    QDir(QString::fromStdString(WavDir)).removeRecursively();
    f.dlg.show();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    EXPECT_TRUE(f.dlg.Series().LastResult);
    for (const auto& m : f.rec.messages())
        EXPECT_EQ(m.text.rfind("Lösung: ", 0), 0u) << m.text;
}

TEST(BMPPresentDlg, SeeingModePlaysNoSound)
{
    MemoFixture f(2, 10, 2);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    EXPECT_EQ(f.dlg.MediaPlayer->FileName(), "");
}

TEST(BMPPresentDlg, HearingModeUsesTheItemSounds)
{
    MemoFixture f(1, 10, 1);
    ScriptedRandom r({6});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.pn_Trial->isVisible(); }));
    EXPECT_EQ(f.dlg.MediaPlayer->FileName(), WavDir + "Drumrol3.WAV");
    EXPECT_FALSE(f.dlg.Image->HasPicture()); // mode 1: the picture panel stays empty
    EXPECT_EQ(f.dlg.pn_Trial->Caption(), "1");
}

TEST(BMPPresentDlg, CancelWithNeinResumesAndYesEndsWithTwo)
{
    MemoFixture f(2, 10, 4, false);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Timer->isActive(); }));
    bool running = true;
    std::vector<std::string> asked;
    int answer = mrNo;
    SetXMsgHandler([&](const std::string& text, int kind, int buttons, int) {
        asked.push_back(text);
        EXPECT_EQ(kind, mtConfirmation);
        EXPECT_EQ(buttons, mbYesNo);
        running = f.dlg.Timer->isActive() || f.dlg.PauseTimer->isActive() || f.dlg.EndTimer->isActive();
        return answer;
    });
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Möchten Sie wirklich abbrechen?"});
    EXPECT_FALSE(running);
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_TRUE(f.dlg.Timer->isActive());
    answer = mrYes;
    QTest::keyClick(&f.dlg, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), 2);
    EXPECT_FALSE(f.dlg.Timer->isActive() || f.dlg.PauseTimer->isActive() || f.dlg.EndTimer->isActive());
}

TEST(BMPPresentDlg, HelpHoldsTheTimers)
{
    MemoFixture f(2, 10, 4, false);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.dlg.PauseTimer->isActive());
    QString topic;
    bool running = true;
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        running = f.dlg.PauseTimer->isActive();
    });
    QTest::mouseClick(f.dlg.HelpBtn, Qt::LeftButton);
    SetHelpTopicHandler(nullptr);
    EXPECT_EQ(topic, "BMPPresentDlg");
    EXPECT_FALSE(running);
    EXPECT_TRUE(f.dlg.PauseTimer->isActive());
    f.rec.answer(mrYes);
    f.dlg.close();
}

TEST(BMPPresentDlg, RealRunPacesItemsWithTheirPauses)
{
    MemoFixture f(2, 10, 1, false);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Image->HasPicture(); }));
    const qint64 shown = t.elapsed();
    ASSERT_TRUE(WaitFor([&] { return !f.dlg.Image->HasPicture(); }));
    const qint64 hidden = t.elapsed();
    ASSERT_TRUE(f.waitAnswerPhase());
    const qint64 answer = t.elapsed();
    EXPECT_NEAR(double(shown), 1000.0, 150.0);
    EXPECT_NEAR(double(hidden - shown), 3100.0, 150.0);
    EXPECT_NEAR(double(answer - hidden), 1000.0, 150.0);
    f.rec.answer(mrYes);
    f.dlg.close();
}

// The items' pictures are read when the window is shown, so that an onset
// during the presentation only swaps a picture in; a new showing reads
// them anew.
TEST(BMPPresentDlg, PicturesAreReadWhenTheWindowIsShownNotAtTheirOnset)
{
    MemoFixture f(2, 10, 2);
    for (int item = 0; item < tMemoSeries::kItemCount; ++item)
        f.media.remove(BmpDir + TBMPPresentDlg::PictureName(item) + ".bmp");
    f.dlg.StartPanelClick();
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Image->HasPicture(); }, 3000));
    const QImage shown = f.dlg.Image->Picture().toImage();
    const int first = f.dlg.Series().Sequence.front();
    EXPECT_EQ(shown, f.dlg.Tast[static_cast<std::size_t>(first)]->Picture().toImage());
    ASSERT_TRUE(f.waitAnswerPhase());

    f.dlg.hide();
    f.dlg.show();
    for (TPicture* key : f.dlg.Tast)
        EXPECT_FALSE(key->HasPicture());
}

// After a wrong answer the correct sequence is shown across the window: the
// key pad, of no use until the next trial, goes out of its way rather than
// being half covered by it and by the start button, at every screen size.
TEST(BMPPresentDlg, TheCorrectSequenceCoversNoKey)
{
    for (QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        SpanMedia media;
        MessageRecorder rec;
        TestRun = true;
        tBmpSndStat stat;
        TBMPPresentDlg dlg;
        dlg.Mode = 2;
        dlg.TrialCount = 10;
        dlg.SetStat(&stat);
        dlg.SetStartLength(3);
        const QFontMetrics fm(DesignFont("System", 13));
        ScaleWindow(&dlg,
                    ComputeScaleFactors(ComputeFontScale(fm.horizontalAdvance("XXX")), screen.width(), screen.height()),
                    screen.width(), screen.height());
        dlg.show();
        QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return dlg.Series().AcceptsItems(); }));
        std::vector<int> items = dlg.Series().Sequence;
        items.back() = (items.back() + 1) % 10;
        for (int i : items)
            QTest::mouseClick(dlg.Tast[static_cast<std::size_t>(i)], Qt::LeftButton);
        auto noKeyCovered = [&](const char* state) {
            SaveShot(dlg, state);
            for (QWidget* cover :
                 std::initializer_list<QWidget*>{dlg.CorrectPanel, dlg.StartPanel, dlg.WrongLbl, dlg.AnnoteLlb})
                for (TPicture* key : dlg.Tast)
                    EXPECT_FALSE(cover->isVisible() && key->isVisible() &&
                                 cover->geometry().intersects(key->geometry()))
                        << state << ": " << cover->objectName().toStdString() << " over "
                        << key->objectName().toStdString();
        };
        ASSERT_TRUE(dlg.CorrectPanel->isVisible());
        noKeyCovered("wrong");
        ASSERT_TRUE(WaitFor([&] { return dlg.StartPanel->isVisible(); }));
        noKeyCovered("next");
        QTest::mouseClick(dlg.StartPanel, Qt::LeftButton);
        EXPECT_TRUE(std::all_of(dlg.Tast.begin(), dlg.Tast.end(), [](TPicture* k) { return k->isVisible(); }))
            << "the keys are back for the next trial";
        rec.answer(mrYes);
        dlg.close();
    }
}
