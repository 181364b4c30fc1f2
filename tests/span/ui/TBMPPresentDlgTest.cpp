// The picture/sound sequence window. Most tests run it on a clock of their
// own with sound that keeps that clock's time (VirtualClock, VirtualSound),
// so that its timing is checked to the millisecond; the two marked "real
// time" run it on the program's clock and the machine's sound.
#include "span/ui/TBMPPresentDlg.h"
#include "core/Globals.h"
#include "platform/MediaPlayer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "span/ui/VirtualClock.h"
#include "span/ui/VirtualSound.h"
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
    explicit FailingPresentDlg(TStepClock& clock) : TBMPPresentDlg(nullptr, clock) {}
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

struct MemoSetup {
    int mode = 2;
    int trials = 10;
    int start = 3;
    bool testRun = true;
    // The program's clock and the machine's sound instead of the test's.
    bool realTime = false;
    // The length of the items' sounds.
    int soundMs = 40;
};

struct MemoFixture {
    explicit MemoFixture(const MemoSetup& s)
        : dlg(s.realTime ? ProgramClock() : static_cast<TStepClock&>(clock)), realTime(s.realTime)
    {
        if (!realTime)
            sound.Attach(dlg.MediaPlayer, dlg.ItemStream);
        for (int item = 0; item < tMemoSeries::kItemCount; ++item)
            media.wav(std::string(TBMPPresentDlg::SoundName(item)) + ".WAV", s.soundMs, 600);
        TestRun = s.testRun;
        stat.Mode = static_cast<std::int16_t>(s.mode);
        dlg.Mode = static_cast<std::int16_t>(s.mode);
        dlg.TrialCount = static_cast<std::uint16_t>(s.trials);
        dlg.LowerBound = 2;
        dlg.UpperBound = 15;
        dlg.SetStat(&stat);
        dlg.SetStartLength(s.start);
        dlg.show();
    }
    ~MemoFixture() { SetXMsgHandler(nullptr); }
    bool runUntil(const std::function<bool()>& cond) { return realTime ? WaitFor(cond) : clock.RunUntil(cond); }
    bool waitAnswerPhase()
    {
        return runUntil([&] { return dlg.Series().AcceptsItems(); });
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
    double now() const { return clock.ElapsedMs(); }
    // What the presentation shows: the position number and whether the
    // picture panel holds a picture.
    QString shown() const
    {
        return (dlg.pn_Trial->isVisible() ? dlg.pn_Trial->Caption() : QString("-")) +
               (dlg.Image->HasPicture() ? "+picture" : "");
    }

    VirtualClock clock;
    VirtualSound sound{clock};
    SpanMedia media;
    MessageRecorder rec;
    tBmpSndStat stat;
    FailingPresentDlg dlg;
    bool realTime;
};

using Shown = std::vector<std::pair<double, QString>>;

// The log's changes from t0 on, each with its time after t0 (what it showed
// when the log began is left out).
Shown Since(const ClockLog& log, double t0)
{
    Shown out;
    for (std::size_t i = 1; i < log.changes.size(); ++i)
        if (log.changes[i].ms >= t0)
            out.push_back({log.changes[i].ms - t0, log.changes[i].state});
    return out;
}

} // namespace

TEST(BMPPresentDlg, ReadyStateAfterShowing)
{
    MemoFixture f({.mode = 2, .start = 3});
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
    EXPECT_FALSE(f.clock.AnyTimerActive());
}

TEST(BMPPresentDlg, TimersOfARealRun)
{
    MemoFixture f({.mode = 2, .start = 3, .testRun = false});
    EXPECT_EQ(f.dlg.PauseTimer->interval(), 1000);
    EXPECT_EQ(f.dlg.Timer->interval(), 3100);
    EXPECT_EQ(f.dlg.EndTimer->interval(), 2500);
}

// Seen items: each picture comes after a pause of 1000 ms and stays
// 3100 ms; the answer phase begins 1000 ms after the last one (100 ms each
// in a test run).
TEST(BMPPresentDlg, SeenItemsArePacedWithTheirPauses)
{
    for (bool testRun : {false, true}) {
        SCOPED_TRACE(testRun ? "test run" : "real run");
        MemoFixture f({.mode = 2, .start = 2, .testRun = testRun});
        ScriptedRandom r({3, 7});
        ClockLog log(f.clock, [&] { return f.shown(); });
        const double t0 = f.now();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitAnswerPhase());
        const double answerAt = f.now() - t0;
        const double pause = testRun ? 100 : 1000, show = testRun ? 100 : 3100;
        EXPECT_EQ(Since(log, t0), (Shown{{pause, "1+picture"},
                                         {pause + show, "1"},
                                         {2 * pause + show, "2+picture"},
                                         {2 * pause + 2 * show, "2"},
                                         {3 * pause + 2 * show, "-"}}));
        EXPECT_EQ(answerAt, 3 * pause + 2 * show);
        EXPECT_TRUE(f.sound.played.empty()); // seen, not heard
    }
}

// Heard items come from one stream, laid out at their onsets: 1000 ms after
// the start, then every 4100 ms, each cut after 3100 ms. The position number
// is shown when the sound is heard; the answer phase begins 4100 ms after
// the last onset. In mode 3 the picture comes with the sound.
TEST(BMPPresentDlg, HeardItemsFollowTheirOnsetsInTheStream)
{
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        MemoFixture f({.mode = mode, .start = 2, .testRun = false, .soundMs = 3500});
        ScriptedRandom r({3, 7});
        ClockLog log(f.clock, [&] { return f.shown(); });
        const double t0 = f.now();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitAnswerPhase());
        EXPECT_EQ(Since(log, t0),
                  mode == 1 ? (Shown{{1000, "1"}, {5100, "2"}, {9200, "-"}})
                            : (Shown{{1000, "1+picture"}, {4100, "1"}, {5100, "2+picture"}, {8200, "2"}, {9200, "-"}}));
        ASSERT_EQ(f.sound.played.size(), 2u);
        EXPECT_EQ(f.sound.played[0].name, "Hund.WAV");
        EXPECT_EQ(f.sound.played[1].name, "Trompete.WAV");
        for (int k = 0; k < 2; ++k) {
            EXPECT_DOUBLE_EQ(f.sound.played[k].startMs - t0, 1000 + 4100 * k) << k;
            EXPECT_DOUBLE_EQ(f.sound.played[k].endMs - t0, 4100 + 4100 * k) << k; // cut at 3100 ms
        }
        EXPECT_TRUE(f.rec.messages().empty());
        // A key plays its item's sound at once.
        f.click(3);
        ASSERT_EQ(f.sound.played.size(), 3u);
        EXPECT_EQ(f.sound.played[2].name, "Hund.WAV");
        EXPECT_DOUBLE_EQ(f.sound.played[2].startMs, f.now());
    }
}

TEST(BMPPresentDlg, ClicksOutsideTheAnswerPhaseChangeNothing)
{
    MemoFixture f({.mode = 2, .start = 2});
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

// The praise stays 2500 ms (250 ms in a test run), then the next trial
// starts by itself.
TEST(BMPPresentDlg, RightAnswerShowsPraiseAndTheNextTrialFollows)
{
    for (bool testRun : {false, true}) {
        SCOPED_TRACE(testRun ? "test run" : "real run");
        MemoFixture f({.mode = 2, .start = 3, .testRun = testRun});
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitAnswerPhase());
        f.answer(true);
        EXPECT_TRUE(f.dlg.KorrektLbl->isVisible());
        EXPECT_EQ(f.dlg.KorrektLbl->text(), "Toll! Das war korrekt!");
        EXPECT_FALSE(f.dlg.CorrectPanel->isVisible());
        EXPECT_EQ(f.dlg.Pnl->Color(), QColor(82, 191, 160));
        EXPECT_FALSE(f.dlg.InstruktMemo->isVisible());
        EXPECT_TRUE(f.dlg.EndTimer->isActive());
        EXPECT_EQ(f.stat.HitsPerLength[3], 1);
        const int shownMs = testRun ? 250 : 2500;
        f.clock.Advance(shownMs - 1);
        EXPECT_EQ(f.dlg.Series().TrialNo, 1);
        EXPECT_TRUE(f.dlg.KorrektLbl->isVisible());
        f.clock.Advance(1);
        EXPECT_EQ(f.dlg.Series().TrialNo, 2);
        EXPECT_FALSE(f.dlg.KorrektLbl->isVisible());
    }
}

// After a wrong answer the correction stays; 2500 ms later the start button
// comes back and nothing moves on until it is clicked.
TEST(BMPPresentDlg, WrongAnswerShowsTheSequenceAndWaitsForTheUser)
{
    MemoFixture f({.mode = 2, .start = 3, .testRun = false});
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
    f.clock.Advance(2499);
    EXPECT_TRUE(f.dlg.AnnoteLlb->isVisible());
    EXPECT_FALSE(f.dlg.StartPanel->isVisible());
    f.clock.Advance(1);
    EXPECT_FALSE(f.dlg.AnnoteLlb->isVisible());
    EXPECT_FALSE(f.dlg.NewStartPanel->isVisible());
    EXPECT_TRUE(f.dlg.StartPanel->isVisible());
    EXPECT_TRUE(f.dlg.WrongLbl->isVisible());
    EXPECT_TRUE(f.dlg.CorrectPanel->isVisible());
    f.clock.Advance(60000);
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    EXPECT_FALSE(f.clock.AnyTimerActive());
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    EXPECT_FALSE(f.dlg.WrongLbl->isVisible());
}

TEST(BMPPresentDlg, NeuEingebenStartsTheAnswerAgainAndKeepsTheSequenceToShow)
{
    MemoFixture f({.mode = 2, .start = 3});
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
    MemoFixture f({.mode = 2, .trials = 2, .start = 1});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    ASSERT_TRUE(f.waitAnswerPhase());
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    f.answer(false);
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.StartPanel->isVisible(); }));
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

// Real time: the modal window on the program's clock.
TEST(BMPPresentDlg, LastRightAnswerClosesWithResultOne)
{
    MemoFixture f({.mode = 2, .trials = 2, .start = 1, .realTime = true});
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (f.dlg.StartPanel->isVisible())
            f.dlg.StartPanel->click();
        if (f.dlg.Series().AcceptsItems())
            f.answer(true);
    });
    f.dlg.hide();
    driver.start(20);
    EXPECT_EQ(f.dlg.ShowModal(), 1);
    EXPECT_EQ(f.stat.SafeLength, 1);
    EXPECT_EQ(f.dlg.Series().CurrentLength, 2);
}

TEST(BMPPresentDlg, FailingClickShowsSystemfehlerAndDoesNotCount)
{
    MemoFixture f({.mode = 2, .start = 2});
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
    for (bool testRun : {true, false}) {
        SCOPED_TRACE(testRun ? "test run" : "real run");
        MemoFixture f({.mode = 3, .start = 2, .testRun = testRun});
        f.dlg.hide();
        QDir(QString::fromStdString(BmpDir)).removeRecursively();
        QDir(QString::fromStdString(WavDir)).removeRecursively();
        f.dlg.show();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitAnswerPhase());
        f.answer(true);
        EXPECT_TRUE(f.dlg.Series().LastResult);
        for (const auto& m : f.rec.messages())
            EXPECT_TRUE(m.text.rfind("Lösung: ", 0) == 0 || m.text.rfind("Eine akustische Darstellung", 0) == 0)
                << m.text;
    }
}

TEST(BMPPresentDlg, SeeingModePlaysNoSound)
{
    MemoFixture f({.mode = 2, .start = 2, .testRun = false});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitAnswerPhase());
    f.answer(true);
    EXPECT_TRUE(f.sound.played.empty());
    EXPECT_EQ(f.dlg.MediaPlayer->FileName(), "");
}

// Real time: the machine's own player.
TEST(BMPPresentDlg, HearingModeUsesTheItemSounds)
{
    MemoFixture f({.mode = 1, .start = 1, .realTime = true});
    ScriptedRandom r({6});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.pn_Trial->isVisible(); }));
    EXPECT_EQ(f.dlg.MediaPlayer->FileName(), WavDir + "Drumrol3.WAV");
    EXPECT_FALSE(f.dlg.Image->HasPicture()); // mode 1: the picture panel stays empty
    EXPECT_EQ(f.dlg.pn_Trial->Caption(), "1");
}

// While the question is open nothing moves on; after No the showing that
// was interrupted starts over in full.
TEST(BMPPresentDlg, CancelWithNeinResumesAndYesEndsWithTwo)
{
    MemoFixture f({.mode = 2, .start = 4, .testRun = false});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.Timer->isActive(); }));
    f.clock.Advance(1000);
    bool running = true;
    QString shownAfterTheWait;
    std::vector<std::string> asked;
    int answer = mrNo;
    SetXMsgHandler([&](const std::string& text, int kind, int buttons, int) {
        asked.push_back(text);
        EXPECT_EQ(kind, mtConfirmation);
        EXPECT_EQ(buttons, mbYesNo);
        running = f.clock.AnyTimerActive();
        f.clock.Advance(10000);
        shownAfterTheWait = f.shown();
        return answer;
    });
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Möchten Sie wirklich abbrechen?"});
    EXPECT_FALSE(running);
    EXPECT_EQ(shownAfterTheWait, "1+picture");
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_TRUE(f.dlg.Timer->isActive());
    f.clock.Advance(3099);
    EXPECT_EQ(f.shown(), "1+picture");
    f.clock.Advance(1);
    EXPECT_EQ(f.shown(), "1");
    answer = mrYes;
    QTest::keyClick(&f.dlg, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), 2);
    EXPECT_FALSE(f.clock.AnyTimerActive());
}

TEST(BMPPresentDlg, HelpHoldsTheTimers)
{
    MemoFixture f({.mode = 2, .start = 4, .testRun = false});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.dlg.PauseTimer->isActive());
    QString topic;
    bool running = true;
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        running = f.clock.AnyTimerActive();
        f.clock.Advance(5000);
    });
    QTest::mouseClick(f.dlg.HelpBtn, Qt::LeftButton);
    SetHelpTopicHandler(nullptr);
    EXPECT_EQ(topic, "BMPPresentDlg");
    EXPECT_FALSE(running);
    EXPECT_EQ(f.shown(), "-"); // still the pause before the first item
    EXPECT_TRUE(f.dlg.PauseTimer->isActive());
    f.rec.answer(mrYes);
    f.dlg.close();
}

// The items' pictures are read when the window is shown, so that an onset
// during the presentation only swaps a picture in; a new showing reads
// them anew.
TEST(BMPPresentDlg, PicturesAreReadWhenTheWindowIsShownNotAtTheirOnset)
{
    MemoFixture f({.mode = 2, .start = 2});
    for (int item = 0; item < tMemoSeries::kItemCount; ++item)
        f.media.remove(BmpDir + TBMPPresentDlg::PictureName(item) + ".bmp");
    f.dlg.StartPanelClick();
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.Image->HasPicture(); }));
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

// The output stops answering 300 ms into the first of two heard items: when
// that is noticed the output is given up, the user told why, and the items
// are shown as pictures, the cut-off one at once for a full showing.
TEST(BMPPresentDlg, StalledSoundMidSequenceShowsThePicturesInstead)
{
    MemoFixture f({.mode = 1, .start = 2, .testRun = false, .soundMs = 3000});
    ScriptedRandom r({3, 7});
    ClockLog log(f.clock, [&] { return f.shown(); });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    f.clock.CallAfter(1300, [&] { f.sound.StallStream(); });
    ASSERT_TRUE(f.waitAnswerPhase());
    const double told = 1300 + VirtualSound::kStallNoticedMs;
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text, "Eine akustische Darstellung ist nicht möglich, weil \n\r"
                                        "das Audioausgabegerät nicht reagiert\n\r"
                                        "Stattdessen werden die Bilder nacheinander dargestellt");
    EXPECT_FALSE(f.dlg.ItemStream->IsRunning());
    EXPECT_EQ(Since(log, t0), (Shown{{1000, "1"},
                                     {told, "1+picture"},
                                     {told + 3100, "1"},
                                     {told + 4100, "2+picture"},
                                     {told + 7200, "2"},
                                     {told + 8200, "-"}}));
    f.click(3);
    f.click(7);
    EXPECT_TRUE(f.dlg.Series().LastResult);
    EXPECT_EQ(f.stat.TrialsPerLength[2], 1);
    // No sound for the keys once the trial's sounds failed.
    ASSERT_EQ(f.sound.played.size(), 2u);
}

// Without an output device the heard sequence warns before the trial and
// shows its pictures at the pace of seen items.
TEST(BMPPresentDlg, WithoutSoundTheHeardSequenceWarnsAndShowsThePictures)
{
    MemoFixture f({.mode = 1, .start = 1, .testRun = false});
    f.sound.noDevice = true;
    ClockLog log(f.clock, [&] { return f.shown(); });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text, "Eine akustische Darstellung ist nicht möglich, weil \n\r"
                                        "kein Audioausgabegerät gefunden wurde\n\r"
                                        "Stattdessen werden die Bilder nacheinander dargestellt");
    ASSERT_TRUE(f.waitAnswerPhase());
    EXPECT_EQ(Since(log, t0), (Shown{{1000, "1+picture"}, {4100, "1"}, {5100, "-"}}));
    EXPECT_TRUE(f.sound.played.empty());
}
