#include "span/ui/TTelDlg.h"
#include "core/Globals.h"
#include "platform/MediaPlayer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "support/MessageRecorder.h"
#include "support/WaitFor.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

bool NoAudioDevice()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

const char* const kSoundCheckStart = "Eine akustische Darstellung ist nicht möglich, weil \n\r";

// The messages other than the sound check's (which a machine without sound
// shows before every trial).
std::vector<RecordedMessage> OtherMessages(const MessageRecorder& rec)
{
    std::vector<RecordedMessage> out;
    for (const auto& m : rec.messages())
        if (m.text.rfind(kSoundCheckStart, 0) != 0)
            out.push_back(m);
    return out;
}

struct TelFixture {
    TelFixture(int mode, int trials, int start, bool testRun = true)
    {
        TestRun = testRun;
        stat.Mode = static_cast<std::int16_t>(mode);
        dlg.SetStat(&stat);
        dlg.TrialCount = static_cast<std::uint16_t>(trials);
        dlg.SetStartLength(start);
        dlg.setModal(true);
        dlg.show();
    }
    ~TelFixture() { SetXMsgHandler(nullptr); }
    bool waitEntry()
    {
        return WaitFor([&] { return dlg.Series().EntryIsOpen(); });
    }
    // Keys of the number pad, sent to a control: the window sees them first.
    void numpad(int digit) { QTest::keyClick(dlg.Pnl, Qt::Key(Qt::Key_0 + digit), Qt::KeypadModifier); }
    void dial(const std::string& digits)
    {
        for (char c : digits)
            numpad(c - '0');
    }
    std::string wrongNumber() const
    {
        std::string n = dlg.Series().TargetNumber;
        n.back() = n.back() == '9' ? '0' : char(n.back() + 1);
        return n;
    }
    SpanMedia media;
    MessageRecorder rec;
    tTeleStat stat;
    TTelDlg dlg;
};

} // namespace

TEST(TelDlg, ReadyStateAfterShowing)
{
    TelFixture f(2, 10, 5);
    EXPECT_TRUE(f.dlg.StartPanel->isVisible());
    EXPECT_EQ(f.dlg.StartPanel->text(), "Auskunft (hier!) &starten");
    EXPECT_EQ(f.dlg.Display(), "- - - - - ");
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "");
    for (TPanel* key : f.dlg.Keys)
        EXPECT_FALSE(key->isEnabled());
    EXPECT_FALSE(f.dlg.SpeedButton10->isEnabled());
    EXPECT_TRUE(f.dlg.xPanel->isVisible()); // test run
    EXPECT_EQ(f.stat.MinLength, 5);
    EXPECT_EQ(f.stat.SafeLength, kMissing);
    EXPECT_EQ(f.dlg.OKBtn->text(), "&Abbruch");
    EXPECT_EQ(f.dlg.OKBtn->x(), 800 - 50 - f.dlg.OKBtn->width());
    EXPECT_EQ(f.dlg.HelpBtn->x(), 50);
    EXPECT_EQ(f.dlg.StartPanel->geometry(), QRect(100, 600 - 40 - 120 - 10, 600, 120));
}

TEST(TelDlg, StartLengthComesClampedFromTheStoredValue)
{
    const std::pair<int, int> cases[] = {{0, 3}, {2, 3}, {13, 12}};
    for (auto [stored, len] : cases) {
        TelFixture f(2, 10, stored);
        EXPECT_EQ(f.dlg.Series().CurrentLength, len);
        EXPECT_EQ(f.dlg.Display(), QString("- ").repeated(len));
    }
}

TEST(TelDlg, KeysBeforeTheFirstTrialAndDuringThePresentationChangeNothing)
{
    TelFixture f(2, 10, 4);
    f.numpad(1);
    QTest::mouseClick(f.dlg.Keys[1], Qt::LeftButton); // a disabled key: the click is the window's
    EXPECT_EQ(f.dlg.Display(), "- - - - ");
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);

    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_FALSE(f.dlg.StartPanel->isVisible());
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "Aufgabe 1 von 10");
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Display().startsWith(f.dlg.Series().TargetNumber.front()); }));
    f.dial(f.dlg.Series().TargetNumber);
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);
    ASSERT_TRUE(f.waitEntry());
    EXPECT_EQ(f.dlg.Display(), "- - - - ");
    for (const auto& m : OtherMessages(f.rec))
        EXPECT_EQ(m.text.rfind("Um die Aufgabe zu beginnen", 0), 0u) << m.text;
}

TEST(TelDlg, ReadingModeBuildsTheNumberDigitByDigit)
{
    TelFixture f(2, 10, 5);
    ScriptedRandom r({2, 4, 6, 8, 0}); // 3 4 6 8 0
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.xPanel->Caption(), "34680");
    QStringList seen;
    ASSERT_TRUE(WaitFor([&] {
        if (seen.isEmpty() || seen.back() != f.dlg.Display())
            seen << f.dlg.Display();
        return f.dlg.Series().EntryIsOpen();
    }));
    EXPECT_TRUE(seen.contains("3 - - - - "));
    EXPECT_TRUE(seen.contains("3 4 6 - - "));
    EXPECT_TRUE(seen.contains("3 4 6 8 0 "));
    EXPECT_EQ(f.dlg.Display(), "- - - - - ");
}

// A dialled key lights up blue and stays lit for about 100 ms by the clock,
// whatever the speed of the processor; the click returns after the flash.
TEST(TelDlg, ADialledKeyFlashesBlueForAboutATenthOfASecond)
{
    TelFixture f(2, 10, 5);
    ScriptedRandom r({2, 4, 6, 8, 0});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Series().EntryIsOpen(); }));
    TPanel* key = f.dlg.Keys[3];
    const QColor idle = key->Color();
    QColor lit;
    QElapsedTimer clock;
    qint64 litAt = -1;
    struct PaintSpy : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } spy;
    spy.onPaint = [&] {
        if (litAt < 0 && key->Color() != idle) {
            lit = key->Color();
            litAt = clock.elapsed();
        }
    };
    key->installEventFilter(&spy);
    clock.start();
    QTest::mouseClick(key, Qt::LeftButton);
    const qint64 done = clock.elapsed();
    key->removeEventFilter(&spy);
    ASSERT_GE(litAt, 0) << "the key was painted lit";
    EXPECT_EQ(lit, QColor(0, 0, 255));
    EXPECT_GE(done - litAt, 95);
    EXPECT_LT(done - litAt, 400);
    EXPECT_EQ(key->Color(), idle);
}

// Holds every paint of a control for a while, like a slow machine, and
// notes when the display showed a new text.
class SlowPaints : public QObject {
public:
    SlowPaints(TTelDlg& dlg, int paintMs) : dlg_(dlg), paintMs_(paintMs)
    {
        clock_.start();
        dlg.Pnl->installEventFilter(this);
    }
    std::vector<qint64> changes;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && dlg_.Display() != last_) {
            last_ = dlg_.Display();
            changes.push_back(clock_.elapsed());
            QThread::msleep(static_cast<unsigned long>(paintMs_));
        }
        return false;
    }

private:
    TTelDlg& dlg_;
    int paintMs_;
    QString last_;
    QElapsedTimer clock_;
};

TEST(TelDlg, SlowPaintsDoNotStretchThePaceOfTheDigits)
{
    // Test run, reading: a digit every 10 + 10 ms. A paint of 8 ms at each
    // digit would make every step at least 28 ms if it counted from the end
    // of the handler before it, however quiet the machine. Counted from when
    // the step was due, a step is 20 ms plus the change in lateness, so a
    // busy machine moves single steps but not the middle one of eight.
    qint64 bestMedian = -1;
    for (int run = 0; run < 3 && (bestMedian < 0 || bestMedian >= 24); ++run) {
        TelFixture f(2, 10, 9);
        SlowPaints slow(f.dlg, 8);
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitEntry());
        // The dashes at the start, nine digits, the dashes again.
        ASSERT_EQ(slow.changes.size(), 11u);
        EXPECT_GE(slow.changes[9] - slow.changes[1], 8 * 20 - 4); // Qt counts whole milliseconds
        std::vector<qint64> steps;
        for (std::size_t k = 1; k < 9; ++k)
            steps.push_back(slow.changes[k + 1] - slow.changes[k]);
        std::sort(steps.begin(), steps.end());
        const qint64 median = (steps[3] + steps[4]) / 2;
        if (bestMedian < 0 || median < bestMedian)
            bestMedian = median;
    }
    EXPECT_LT(bestMedian, 24) << "the middle step of eight took " << bestMedian << " ms";
}

TEST(TelDlg, HearingModeShowsStarsOrFallsBackToReading)
{
    TelFixture f(1, 10, 3);
    ScriptedRandom r({4, 5, 5}); // 5 5 5
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    QStringList seen;
    ASSERT_TRUE(WaitFor([&] {
        seen << f.dlg.Display();
        return f.dlg.Series().EntryIsOpen();
    }));
    if (NoAudioDevice()) {
        ASSERT_FALSE(f.rec.messages().empty());
        const auto& m = f.rec.messages()[0];
        EXPECT_EQ(m.text, std::string(kSoundCheckStart) + "kein Audioausgabegerät gefunden wurde\n\r" +
                              "Stattdessen werden die Nummern visuell nacheinander dargestellt");
        EXPECT_EQ(m.kind, mtConfirmation);
        EXPECT_EQ(m.buttons, mbOK);
        EXPECT_TRUE(seen.contains("5 5 5 "));
    } else {
        EXPECT_TRUE(f.rec.messages().empty());
        EXPECT_TRUE(seen.contains("* * * "));
        EXPECT_FALSE(seen.contains("5 - - "));
    }
}

TEST(TelDlg, MissingDigitSoundGivesTheFilesReasonAndVisualTrial)
{
    if (NoAudioDevice()) {
        const char* required = std::getenv("QUORVEL_REQUIRE_AUDIO");
        if (required && std::string(required) == "1")
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        GTEST_SKIP() << "without an audio device the device is the reason given";
    }
    TelFixture f(3, 10, 3);
    f.media.remove(WavDir + "7.wav");
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_FALSE(f.rec.messages().empty());
    EXPECT_EQ(f.rec.messages()[0].text, std::string(kSoundCheckStart) + "die Sounddateien nicht verfügbar sind\n\r" +
                                            "Stattdessen werden die Nummern visuell nacheinander dargestellt");
    ASSERT_TRUE(f.waitEntry());
}

TEST(TelDlg, MainKeyboardDigitsNeverDialAndNumberPadDials)
{
    TelFixture f(2, 10, 3);
    ScriptedRandom r({0, 2, 3}); // 1 2 3
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    QTest::keyClick(f.dlg.Pnl, Qt::Key_1);
    QTest::keyClick(&f.dlg, Qt::Key_1);
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);
    EXPECT_EQ(f.dlg.Display(), "- - - ");
    f.numpad(1);
    EXPECT_EQ(f.dlg.Display(), "1 - - ");
    QTest::mouseClick(f.dlg.Keys[2], Qt::LeftButton);
    EXPECT_EQ(f.dlg.Display(), "1 2 - ");
    EXPECT_EQ(f.dlg.Keys[2]->Color(), QColor(0, 0, 128)); // back after the flash
    f.numpad(3);
    EXPECT_TRUE(f.dlg.Series().LastResult);
    EXPECT_EQ(f.dlg.Display(), "");
    EXPECT_EQ(f.dlg.Pnl->font().pixelSize(), 40);
    EXPECT_EQ(f.dlg.yPanel->Caption(), "nTrials: 1, nCorrect: 1");
    EXPECT_EQ(f.dlg.TrialsDone(), 1);
}

TEST(TelDlg, AuflegenClearsTheEntryAndTheSameNumberIsDialledAgain)
{
    TelFixture f(2, 10, 4);
    ScriptedRandom r({8, 0, 0, 7}); // 9 0 0 7
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial("90");
    EXPECT_EQ(f.dlg.Display(), "9 0 - - ");
    QTest::mouseClick(f.dlg.SpeedButton10, Qt::LeftButton);
    EXPECT_EQ(f.dlg.Display(), "- - - - ");
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);
    f.dial("9007");
    EXPECT_TRUE(f.dlg.Series().LastResult);
    EXPECT_EQ(f.stat.HitsPerLength[4], 1);
}

TEST(TelDlg, KeysInThePauseChangeNothingAndTheNextTrialFollows)
{
    TelFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial(f.wrongNumber());
    EXPECT_FALSE(f.dlg.Series().LastResult);
    EXPECT_TRUE(f.dlg.NewTrialTimer->isActive());
    const std::string dialled = f.dlg.Series().EnteredDigits;
    f.dial("123");
    QTest::mouseClick(f.dlg.Keys[4], Qt::LeftButton);
    EXPECT_EQ(f.dlg.Series().EnteredDigits, dialled);
    EXPECT_EQ(f.dlg.Display(), "");
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Series().TrialNo == 2; }));
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "Aufgabe 2 von 10");
    EXPECT_EQ(f.dlg.yPanel->Caption(), "nTrials: 1, nCorrect: 0");
}

TEST(TelDlg, FinishedSeriesClosesWithResultOneAndFillsTheRecord)
{
    TelFixture f(2, 2, 5);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    for (int trial = 0; trial < 2; ++trial) {
        ASSERT_TRUE(f.waitEntry()) << trial;
        f.dial(f.dlg.Series().TargetNumber);
    }
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), 1);
    EXPECT_EQ(f.dlg.TrialsDone(), 2);
    EXPECT_EQ(f.stat.SafeLength, 5);
    EXPECT_EQ(f.stat.TrialsPerLength[5], 2);
    EXPECT_EQ(f.stat.HitsPerLength[5], 2);
    EXPECT_TRUE(OtherMessages(f.rec).empty());
}

TEST(TelDlg, ModalSeriesReturnsOne)
{
    SpanMedia media;
    MessageRecorder rec;
    TestRun = true;
    tTeleStat stat;
    stat.Mode = 2;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 2;
    dlg.SetStartLength(3);
    int dialled = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (dlg.StartPanel->isVisible())
            dlg.StartPanel->click();
        if (dlg.Series().EntryIsOpen()) {
            for (char c : dlg.Series().TargetNumber)
                QTest::keyClick(dlg.Pnl, Qt::Key(Qt::Key_0 + (c - '0')), Qt::KeypadModifier);
            ++dialled;
        }
    });
    driver.start(20);
    EXPECT_EQ(dlg.ShowModal(), 1);
    EXPECT_EQ(dialled, 2);
}

TEST(TelDlg, CancelWithNeinResumesWithTimersHeldDuringTheQuestion)
{
    TelFixture f(2, 10, 6, false); // reading pace: 1 s per digit
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Timer2->isActive(); }));
    std::vector<std::string> asked;
    bool anyTimerRunning = true;
    SetXMsgHandler([&](const std::string& text, int kind, int buttons, int) {
        asked.push_back(text);
        EXPECT_EQ(kind, mtConfirmation);
        EXPECT_EQ(buttons, mbYesNo);
        anyTimerRunning = f.dlg.Timer2->isActive() || f.dlg.Timer3->isActive() || f.dlg.NewTrialTimer->isActive();
        return int(mrNo);
    });
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(asked, std::vector<std::string>{"Möchten Sie wirklich abbrechen?"});
    EXPECT_FALSE(anyTimerRunning);
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_TRUE(f.dlg.Timer2->isActive());
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Series().EntryIsOpen(); }, 10000));
}

TEST(TelDlg, EscapeAsksItsOwnQuestionThenTheCloseQuery)
{
    TelFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial("1");
    std::vector<std::string> asked;
    std::vector<int> answers{mrNo, mrYes, mrNo, mrYes, mrYes};
    SetXMsgHandler([&](const std::string& text, int, int, int) {
        asked.push_back(text);
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    const std::string escQ = "Möchten Sie die Telefonvermittlung wirklich abbrechen?";
    const std::string closeQ = "Möchten Sie wirklich abbrechen?";
    QTest::keyClick(f.dlg.Pnl, Qt::Key_Escape); // No
    EXPECT_EQ(asked, std::vector<std::string>{escQ});
    EXPECT_TRUE(f.dlg.isVisible());
    QTest::keyClick(f.dlg.Pnl, Qt::Key_Escape); // Yes, then No at the close query
    EXPECT_EQ(asked, (std::vector<std::string>{escQ, escQ, closeQ}));
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.Series().EnteredCount, 1);  // where it stood
    QTest::keyClick(f.dlg.Pnl, Qt::Key_Escape); // Yes, Yes
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), 2);
    EXPECT_FALSE(f.dlg.Timer3->isActive() || f.dlg.Timer2->isActive() || f.dlg.NewTrialTimer->isActive());
}

TEST(TelDlg, CancelInThePauseHoldsTheNextTrial)
{
    TelFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial(f.dlg.Series().TargetNumber);
    ASSERT_TRUE(f.dlg.NewTrialTimer->isActive());
    SetXMsgHandler([&](const std::string& text, int, int, int) {
        if (text != "Möchten Sie wirklich abbrechen?")
            return int(mrOk); // the sound check of a machine without sound
        QTest::qWait(700);    // longer than the pause: nothing may move on
        EXPECT_EQ(f.dlg.Series().TrialNo, 1);
        return int(mrNo);
    });
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(f.dlg.NewTrialTimer->isActive());
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Series().TrialNo == 2; }));
}

TEST(TelDlg, HelpHoldsTheTimers)
{
    TelFixture f(2, 10, 6, false);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.dlg.Timer2->isActive(); }));
    QString topic;
    bool running = true;
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        running = f.dlg.Timer2->isActive() || f.dlg.Timer3->isActive();
    });
    QTest::mouseClick(f.dlg.HelpBtn, Qt::LeftButton);
    SetHelpTopicHandler(nullptr);
    EXPECT_EQ(topic, "TelDlg");
    EXPECT_FALSE(running);
    EXPECT_TRUE(f.dlg.Timer2->isActive());
    f.dlg.close();
}

TEST(TelDlg, BackgroundClickHintsOnlyBeforeTheStart)
{
    TelFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.BackImage, Qt::LeftButton);
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text,
              "Um die Aufgabe zu beginnen,  bewegen Sie die Maus bitte auf die Schaltfläche  \"Auskunft starten\" und "
              "drücken die linke Taste  der Maus!");
    EXPECT_EQ(f.rec.messages()[0].kind, mtWarning);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    f.rec.clear();
    QTest::mouseClick(f.dlg.BackImage, Qt::LeftButton);
    EXPECT_TRUE(OtherMessages(f.rec).empty());
}

TEST(TelDlg, NextSeriesStartsWithEmptyBlockCountersAfterACancel)
{
    TelFixture f(2, 10, 3);
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial(f.dlg.Series().TargetNumber);
    EXPECT_EQ(f.dlg.Series().BlockTrials, 1);
    f.rec.answer(mrYes);
    f.dlg.close();
    EXPECT_EQ(f.dlg.result(), 2);
    tTeleStat second;
    second.Mode = 2;
    f.dlg.SetStat(&second);
    f.dlg.show();
    EXPECT_EQ(f.dlg.Series().BlockTrials, 0);
    EXPECT_EQ(f.dlg.Series().TrialNo, 0);
    EXPECT_TRUE(f.dlg.StartPanel->isVisible());
}

TEST(TelDlg, WithoutSoundHearingIsPacedLikeReadingAndTheVerdictStaysReadable)
{
    if (!NoAudioDevice())
        GTEST_SKIP() << "covers the machine without an audio device";
    TelFixture f(1, 10, 3, false);
    EXPECT_EQ(f.dlg.StepMs(f.dlg.Timer2), 10);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_EQ(f.dlg.StepMs(f.dlg.Timer2), 1000);
    ASSERT_TRUE(f.waitEntry());
    EXPECT_GE(t.elapsed(), 2 * 1000); // three digits about a second apart
    f.rec.clear();
    // Without its sound the verdict stays readable for about a second
    // (each dialled key is lit 100 ms before).
    qint64 verdictFrom = -1, verdictTo = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool shown = f.dlg.Display() == "Verbunden!";
        if (shown && verdictFrom < 0)
            verdictFrom = t.elapsed();
        if (!shown && verdictFrom >= 0 && verdictTo < 0)
            verdictTo = t.elapsed();
    });
    watch.start(5);
    t.restart();
    f.dial(f.dlg.Series().TargetNumber);
    ASSERT_TRUE(WaitFor([&] { return verdictTo >= 0; }));
    EXPECT_GE(verdictTo - verdictFrom, 900);
    EXPECT_LT(verdictTo - verdictFrom, 1500);
    EXPECT_TRUE(f.rec.messages().empty()); // the silent feedback is no failure to report
    EXPECT_TRUE(f.dlg.Series().LastResult);
}
