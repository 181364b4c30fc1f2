// The telephone window. Most tests run it on a clock of their own with sound
// that keeps that clock's time (VirtualClock, VirtualSound), so that its
// pace is checked to the millisecond; the few marked "real time" run it on
// the program's clock and the machine's sound, to show that wiring.
#include "span/ui/TTelDlg.h"
#include "core/Globals.h"
#include "platform/MediaPlayer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "span/ui/VirtualClock.h"
#include "span/ui/VirtualSound.h"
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
const char* const kReadInstead = "Stattdessen werden die Nummern visuell nacheinander dargestellt";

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

struct TelSetup {
    int mode = 2;
    int trials = 10;
    int start = 3;
    bool testRun = true;
    // The program's clock and the machine's sound instead of the test's.
    bool realTime = false;
    int digitMs = 120;
    int feedbackMs = 40;
};

struct TelFixture {
    explicit TelFixture(const TelSetup& s)
        : media(s.digitMs, s.feedbackMs), dlg(nullptr, s.realTime ? ProgramClock() : static_cast<TStepClock&>(clock)),
          realTime(s.realTime)
    {
        if (!realTime)
            sound.Attach(dlg.MediaPlayer, dlg.DigitStream);
        TestRun = s.testRun;
        stat.Mode = static_cast<std::int16_t>(s.mode);
        dlg.SetStat(&stat);
        dlg.TrialCount = static_cast<std::uint16_t>(s.trials);
        dlg.SetStartLength(s.start);
        dlg.setModal(true);
        dlg.show();
    }
    ~TelFixture() { SetXMsgHandler(nullptr); }
    // Lets the time run (the test's, or the machine's in real time) until
    // cond holds.
    bool runUntil(const std::function<bool()>& cond) { return realTime ? WaitFor(cond) : clock.RunUntil(cond); }
    bool waitEntry()
    {
        return runUntil([&] { return dlg.Series().EntryIsOpen(); });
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
    double now() const { return clock.ElapsedMs(); }

    VirtualClock clock;
    VirtualSound sound{clock};
    SpanMedia media;
    MessageRecorder rec;
    tTeleStat stat;
    TTelDlg dlg;
    bool realTime;
};

// The display's changes from t0 on, each with its time after t0 (what it
// showed when the log began is left out).
std::vector<std::pair<double, QString>> Since(const ClockLog& log, double t0)
{
    std::vector<std::pair<double, QString>> out;
    for (std::size_t i = 1; i < log.changes.size(); ++i)
        if (log.changes[i].ms >= t0)
            out.push_back({log.changes[i].ms - t0, log.changes[i].state});
    return out;
}

using Shown = std::vector<std::pair<double, QString>>;

} // namespace

TEST(TelDlg, ReadyStateAfterShowing)
{
    TelFixture f({.mode = 2, .start = 5});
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
    EXPECT_FALSE(f.clock.AnyTimerActive());
}

TEST(TelDlg, StartLengthComesClampedFromTheStoredValue)
{
    const std::pair<int, int> cases[] = {{0, 3}, {2, 3}, {13, 12}};
    for (auto [stored, len] : cases) {
        TelFixture f({.mode = 2, .start = stored});
        EXPECT_EQ(f.dlg.Series().CurrentLength, len);
        EXPECT_EQ(f.dlg.Display(), QString("- ").repeated(len));
    }
}

TEST(TelDlg, KeysBeforeTheFirstTrialAndDuringThePresentationChangeNothing)
{
    TelFixture f({.mode = 2, .start = 4});
    f.numpad(1);
    QTest::mouseClick(f.dlg.Keys[1], Qt::LeftButton); // a disabled key: the click is the window's
    EXPECT_EQ(f.dlg.Display(), "- - - - ");
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);

    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    EXPECT_FALSE(f.dlg.StartPanel->isVisible());
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "Aufgabe 1 von 10");
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.Display().startsWith(f.dlg.Series().TargetNumber.front()); }));
    f.dial(f.dlg.Series().TargetNumber);
    EXPECT_EQ(f.dlg.Series().EnteredCount, 0);
    ASSERT_TRUE(f.waitEntry());
    EXPECT_EQ(f.dlg.Display(), "- - - - ");
    for (const auto& m : OtherMessages(f.rec))
        EXPECT_EQ(m.text.rfind("Um die Aufgabe zu beginnen", 0), 0u) << m.text;
}

// Read digits build the number up, a step of Timer3 (10 ms) and one of
// Timer2 apart: 1000 ms while reading, 10 ms in a test run. The last digit
// stays as long, then the dashes open the entry.
TEST(TelDlg, ReadingModeBuildsTheNumberDigitByDigitAtItsPace)
{
    for (bool testRun : {false, true}) {
        SCOPED_TRACE(testRun ? "test run" : "real run");
        TelFixture f({.mode = 2, .start = 5, .testRun = testRun});
        ScriptedRandom r({2, 4, 6, 8, 0}); // 3 4 6 8 0
        ClockLog log(f.clock, [&] { return f.dlg.Display(); });
        const double t0 = f.now();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        EXPECT_EQ(f.dlg.xPanel->Caption(), "34680");
        EXPECT_EQ(f.dlg.StepMs(f.dlg.Timer2), testRun ? 10 : 1000);
        ASSERT_TRUE(f.waitEntry());
        const double step = testRun ? 20 : 1010;
        EXPECT_EQ(Since(log, t0), (Shown{{10, "3 - - - - "},
                                         {10 + step, "3 4 - - - "},
                                         {10 + 2 * step, "3 4 6 - - "},
                                         {10 + 3 * step, "3 4 6 8 - "},
                                         {10 + 4 * step, "3 4 6 8 0 "},
                                         {10 + 5 * step, "- - - - - "}}));
        EXPECT_TRUE(f.rec.messages().empty());
    }
}

// Heard digits come from one stream with 20 ms of silence after each: a
// digit is shown the moment its sound is heard (a star, or in mode 3 the
// digit), the entry opens 20 ms after the last sound.
TEST(TelDlg, HeardDigitsAreShownWhenTheirSoundIsHeard)
{
    for (int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        TelFixture f({.mode = mode, .start = 3, .testRun = false, .digitMs = 120});
        ScriptedRandom r({4, 0, 7}); // 5 0 7
        ClockLog log(f.clock, [&] { return f.dlg.Display(); });
        const double t0 = f.now();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitEntry());
        const Shown heard = mode == 1 ? Shown{{10, "* - - "}, {150, "* * - "}, {290, "* * * "}, {430, "- - - "}}
                                      : Shown{{10, "5 - - "}, {150, "5 0 - "}, {290, "5 0 7 "}, {430, "- - - "}};
        EXPECT_EQ(Since(log, t0), heard);
        // The probe of the sound check, then the three digits in the stream.
        ASSERT_EQ(f.sound.played.size(), 4u);
        EXPECT_EQ(f.sound.played[0].name, "1.wav");
        const char* names[] = {"5.wav", "0.wav", "7.wav"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.sound.played[k + 1].name, names[k]);
            EXPECT_DOUBLE_EQ(f.sound.played[k + 1].startMs - t0, 10 + 140 * k) << k;
            EXPECT_DOUBLE_EQ(f.sound.played[k + 1].endMs - t0, 130 + 140 * k) << k;
        }
        EXPECT_TRUE(f.rec.messages().empty());
    }
}

TEST(TelDlg, MissingDigitSoundGivesTheFilesReasonAndAReadTrial)
{
    TelFixture f({.mode = 3, .start = 3, .testRun = false});
    f.media.remove(WavDir + "7.wav");
    ScriptedRandom r({0, 1, 2}); // 1 1 2
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_EQ(f.rec.messages().size(), 1u);
    EXPECT_EQ(f.rec.messages()[0].text,
              std::string(kSoundCheckStart) + "die Sounddateien nicht verfügbar sind\n\r" + kReadInstead);
    EXPECT_EQ(f.rec.messages()[0].kind, mtConfirmation);
    EXPECT_EQ(f.rec.messages()[0].buttons, mbOK);
    ASSERT_TRUE(f.waitEntry());
    EXPECT_EQ(Since(log, t0), (Shown{{10, "1 - - "}, {1020, "1 1 - "}, {2030, "1 1 2 "}, {3040, "- - - "}}));
    // Only the sound check's probe was played.
    ASSERT_EQ(f.sound.played.size(), 1u);
    EXPECT_EQ(f.sound.played[0].name, "1.wav");
}

// Without an output device the check fails before every trial: the heard
// number is read, a second apart, and dial tone and feedback are skipped;
// the verdict then stays a second, as long as a feedback sound would take.
TEST(TelDlg, WithoutSoundHearingIsReadAndTheVerdictStaysASecond)
{
    TelFixture f({.mode = 1, .start = 3, .testRun = false});
    f.sound.noDevice = true;
    ScriptedRandom r({3, 1, 4}); // 4 1 4
    {
        ClockLog log(f.clock, [&] { return f.dlg.Display(); });
        const double t0 = f.now();
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_EQ(f.rec.messages().size(), 1u);
        EXPECT_EQ(f.rec.messages()[0].text,
                  std::string(kSoundCheckStart) + "kein Audioausgabegerät gefunden wurde\n\r" + kReadInstead);
        EXPECT_EQ(f.dlg.StepMs(f.dlg.Timer2), 1000);
        ASSERT_TRUE(f.waitEntry());
        EXPECT_EQ(Since(log, t0), (Shown{{10, "4 - - "}, {1020, "4 1 - "}, {2030, "4 1 4 "}, {3040, "- - - "}}));
    }
    f.rec.clear();
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    const double t1 = f.now();
    f.dial("414"); // each key lit 100 ms
    log.Note();
    EXPECT_EQ(Since(log, t1),
              (Shown{{0, "4 - - "}, {100, "4 1 - "}, {200, "4 1 4 "}, {300, "Verbunden!"}, {1300, ""}}));
    EXPECT_TRUE(f.rec.messages().empty()); // the silent feedback is no failure to report
    EXPECT_TRUE(f.dlg.Series().LastResult);
    EXPECT_TRUE(f.sound.played.empty());
}

// With sound the dial tone follows the last key's flash at once, the
// verdict is shown as its feedback sound starts and stays to its end; the
// next trial starts 500 ms later.
TEST(TelDlg, DialToneThenVerdictAsLongAsItsSoundThenTheNextTrial)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        TelFixture f({.mode = 2, .start = 3, .testRun = false, .feedbackMs = 400});
        ScriptedRandom r({0, 2, 3, right ? 16 : 19}); // 1 2 3, feedback J17 or N20
        QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
        ASSERT_TRUE(f.waitEntry());
        f.sound.played.clear();
        ClockLog log(f.clock, [&] { return f.dlg.Display(); });
        const double t1 = f.now();
        f.dial(right ? "123" : "124");
        log.Note();
        const QString verdict = right ? "Verbunden!" : "Falsch verbunden";
        EXPECT_EQ(
            Since(log, t1),
            (Shown{{0, "1 - - "}, {100, "1 2 - "}, {200, right ? "1 2 3 " : "1 2 4 "}, {700, verdict}, {1100, ""}}));
        ASSERT_EQ(f.sound.played.size(), 2u);
        EXPECT_EQ(f.sound.played[0].name, "Wahlton.WAV");
        EXPECT_DOUBLE_EQ(f.sound.played[0].startMs - t1, 300);
        EXPECT_DOUBLE_EQ(f.sound.played[0].endMs - t1, 700);
        EXPECT_EQ(f.sound.played[1].name, right ? "J17.WAV" : "N20.WAV");
        EXPECT_DOUBLE_EQ(f.sound.played[1].startMs - t1, 700);
        EXPECT_DOUBLE_EQ(f.sound.played[1].endMs - t1, 1100);
        EXPECT_EQ(f.dlg.Series().LastResult, right);
        EXPECT_EQ(f.dlg.Series().TrialNo, 1);
        f.clock.Advance(499);
        EXPECT_EQ(f.dlg.Series().TrialNo, 1);
        f.clock.Advance(1);
        EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    }
}

// The output stops answering 300 ms into the second of five heard digits:
// it is given up when that is noticed, the user is told why, the cut-off
// digit is shown at once and the rest is read at the reading pace. The
// trial counts as any other.
TEST(TelDlg, StalledSoundMidNumberIsToldAndTheRestIsRead)
{
    TelFixture f({.mode = 1, .start = 5, .testRun = false, .digitMs = 800});
    ScriptedRandom r({2, 4, 6, 8, 0}); // 3 4 6 8 0
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    // Digit 1 is heard from 10 to 810 ms, digit 2 from 830 ms.
    f.clock.CallAfter(830 + 300, [&] { f.sound.StallStream(); });
    ASSERT_TRUE(f.clock.RunUntil([&] { return !f.rec.messages().empty(); }));
    const double told = f.now() - t0;
    EXPECT_EQ(told, 1130 + VirtualSound::kStallNoticedMs);
    EXPECT_EQ(f.rec.messages()[0].text,
              std::string(kSoundCheckStart) + "das Audioausgabegerät nicht reagiert\n\r" + kReadInstead);
    EXPECT_FALSE(f.dlg.DigitStream->IsRunning()) << "the output is dropped, not held";
    ASSERT_TRUE(f.waitEntry());
    EXPECT_EQ(Since(log, t0), (Shown{{10, "* - - - - "},
                                     {830, "* * - - - "},
                                     {told, "* 4 - - - "},
                                     {told + 1010, "* 4 6 - - "},
                                     {told + 2020, "* 4 6 8 - "},
                                     {told + 3030, "* 4 6 8 0 "},
                                     {told + 4040, "- - - - - "}}));
    EXPECT_EQ(f.rec.messages().size(), 1u);
    for (char c : std::string("34680"))
        f.dlg.SpeedButtonClick(c - '0');
    EXPECT_TRUE(f.dlg.Series().LastResult);
    EXPECT_EQ(f.stat.TrialsPerLength[5], 1);
    EXPECT_EQ(f.stat.HitsPerLength[5], 1);
}

// A question during heard digits holds the stream with the timers: what
// follows it is heard after it, each digit as far from the one before as
// without the question.
TEST(TelDlg, AQuestionDuringHeardDigitsHoldsTheirSound)
{
    TelFixture f({.mode = 1, .start = 4, .testRun = false, .digitMs = 200});
    ScriptedRandom r({0, 1, 2, 3}); // 1 2 3 4
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    SetXMsgHandler([&](const std::string&, int, int, int) {
        f.clock.Advance(5000);
        return int(mrNo);
    });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    // Digit 2 is heard from 230 ms; Escape 100 ms into it.
    f.clock.CallAfter(330, [&] { QTest::keyClick(f.dlg.Pnl, Qt::Key_Escape); });
    ASSERT_TRUE(f.waitEntry());
    EXPECT_EQ(Since(log, t0),
              (Shown{{10, "* - - - "}, {230, "* * - - "}, {5450, "* * * - "}, {5670, "* * * * "}, {5890, "- - - - "}}));
}

TEST(TelDlg, MainKeyboardDigitsNeverDialAndNumberPadDials)
{
    TelFixture f({.mode = 2, .start = 3});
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
    TelFixture f({.mode = 2, .start = 4});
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

TEST(TelDlg, KeysInThePauseChangeNothingAndTheNextTrialFollowsAfterHalfASecond)
{
    TelFixture f({.mode = 2, .start = 3});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial(f.wrongNumber());
    EXPECT_FALSE(f.dlg.Series().LastResult);
    EXPECT_TRUE(f.dlg.NewTrialTimer->isActive());
    const double evaluated = f.now();
    const std::string dialled = f.dlg.Series().EnteredDigits;
    f.dial("123");
    QTest::mouseClick(f.dlg.Keys[4], Qt::LeftButton);
    EXPECT_EQ(f.dlg.Series().EnteredDigits, dialled);
    EXPECT_EQ(f.dlg.Display(), "");
    f.clock.Advance(499 - static_cast<int>(f.now() - evaluated));
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    f.clock.Advance(1);
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
    EXPECT_EQ(f.dlg.StatusPanel->Caption(), "Aufgabe 2 von 10");
    EXPECT_EQ(f.dlg.yPanel->Caption(), "nTrials: 1, nCorrect: 0");
}

TEST(TelDlg, FinishedSeriesClosesWithResultOneAndFillsTheRecord)
{
    TelFixture f({.mode = 2, .trials = 2, .start = 5});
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
    EXPECT_FALSE(f.clock.AnyTimerActive());
}

// Real time: the modal window on the program's clock.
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

// While the question is open nothing moves on, however long it stays; after
// No the step that was running starts over in full: the next digit comes
// 1010 ms after the answer.
TEST(TelDlg, CancelWithNeinResumesWithTimersHeldDuringTheQuestion)
{
    TelFixture f({.mode = 2, .start = 6, .testRun = false}); // reading pace: 1 s per digit
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.Timer2->isActive(); }));
    f.clock.Advance(400);
    std::vector<std::string> asked;
    bool anyTimerRunning = true;
    QString shownAfterTheWait;
    SetXMsgHandler([&](const std::string& text, int kind, int buttons, int) {
        asked.push_back(text);
        EXPECT_EQ(kind, mtConfirmation);
        EXPECT_EQ(buttons, mbYesNo);
        anyTimerRunning = f.clock.AnyTimerActive();
        f.clock.Advance(5000);
        shownAfterTheWait = f.dlg.Display();
        return int(mrNo);
    });
    const QString before = f.dlg.Display();
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    const double answered = f.now();
    EXPECT_EQ(asked, std::vector<std::string>{"Möchten Sie wirklich abbrechen?"});
    EXPECT_FALSE(anyTimerRunning);
    EXPECT_EQ(shownAfterTheWait, before);
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_TRUE(f.dlg.Timer2->isActive());
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    f.clock.Advance(1010);
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[1].ms - answered, 1010);
    EXPECT_EQ(log.changes[1].state.left(4), before.left(2) + QChar(f.dlg.Series().TargetNumber[1]) + " ");
}

TEST(TelDlg, EscapeAsksItsOwnQuestionThenTheCloseQuery)
{
    TelFixture f({.mode = 2, .start = 3});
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
    EXPECT_FALSE(f.clock.AnyTimerActive());
}

// The pause before the next trial is held by the question and starts over
// in full after No.
TEST(TelDlg, CancelInThePauseHoldsTheNextTrial)
{
    TelFixture f({.mode = 2, .start = 3});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    f.dial(f.dlg.Series().TargetNumber);
    ASSERT_TRUE(f.dlg.NewTrialTimer->isActive());
    f.clock.Advance(300);
    int trialDuringTheQuestion = -1;
    SetXMsgHandler([&](const std::string&, int, int, int) {
        f.clock.Advance(700); // longer than the pause: nothing may move on
        trialDuringTheQuestion = f.dlg.Series().TrialNo;
        return int(mrNo);
    });
    QTest::mouseClick(f.dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(trialDuringTheQuestion, 1);
    EXPECT_TRUE(f.dlg.NewTrialTimer->isActive());
    f.clock.Advance(499);
    EXPECT_EQ(f.dlg.Series().TrialNo, 1);
    f.clock.Advance(1);
    EXPECT_EQ(f.dlg.Series().TrialNo, 2);
}

TEST(TelDlg, HelpHoldsTheTimers)
{
    TelFixture f({.mode = 2, .start = 6, .testRun = false});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.runUntil([&] { return f.dlg.Timer2->isActive(); }));
    QString topic;
    bool running = true;
    int shownDuringHelp = -1;
    SetHelpTopicHandler([&](const QString& t) {
        topic = t;
        running = f.clock.AnyTimerActive();
        f.clock.Advance(3000);
        shownDuringHelp = static_cast<int>(f.dlg.Display().count(QChar('-')));
    });
    QTest::mouseClick(f.dlg.HelpBtn, Qt::LeftButton);
    SetHelpTopicHandler(nullptr);
    EXPECT_EQ(topic, "TelDlg");
    EXPECT_FALSE(running);
    EXPECT_EQ(shownDuringHelp, 5); // still the first digit of six
    EXPECT_TRUE(f.dlg.Timer2->isActive());
    f.dlg.close();
}

TEST(TelDlg, BackgroundClickHintsOnlyBeforeTheStart)
{
    TelFixture f({.mode = 2, .start = 3});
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
    TelFixture f({.mode = 2, .start = 3});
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

// Real time: a dialled key lights up blue and stays lit for about 100 ms by
// the machine's clock, whatever the speed of the processor; the click
// returns after the flash.
TEST(TelDlg, ADialledKeyFlashesBlueForAboutATenthOfASecond)
{
    TelFixture f({.mode = 2, .start = 5, .realTime = true});
    ScriptedRandom r({2, 4, 6, 8, 0});
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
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

// Every change of the display takes 8 ms to paint, as on a slow machine.
class SlowPaints : public QObject {
public:
    SlowPaints(TTelDlg& dlg, VirtualClock& clock) : dlg_(dlg), clock_(clock) { dlg.Pnl->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && dlg_.Display() != last_) {
            last_ = dlg_.Display();
            clock_.Block(8);
        }
        return false;
    }

private:
    TTelDlg& dlg_;
    VirtualClock& clock_;
    QString last_;
};

// Test run, reading: a digit every 10 + 10 ms. Counted from the end of the
// handler before it, a paint of 8 ms at each digit would make every step
// 28 ms; counted from when the step was due, the digits keep their pace.
TEST(TelDlg, SlowPaintsDoNotStretchThePaceOfTheDigits)
{
    TelFixture f({.mode = 2, .start = 9});
    SlowPaints slow(f.dlg, f.clock);
    ClockLog log(f.clock, [&] { return f.dlg.Display(); });
    const double t0 = f.now();
    QTest::mouseClick(f.dlg.StartPanel, Qt::LeftButton);
    ASSERT_TRUE(f.waitEntry());
    const Shown shown = Since(log, t0);
    ASSERT_EQ(shown.size(), 10u); // nine digits, the dashes again
    for (std::size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(shown[k].first, 10 + 20 * double(k)) << shown[k].second.toStdString();
}

// Real time: the machine's own sound, or its absence.
TEST(TelDlg, HearingModeShowsStarsOrFallsBackToReading)
{
    TelFixture f({.mode = 1, .start = 3, .realTime = true});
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
        EXPECT_EQ(m.text, std::string(kSoundCheckStart) + "kein Audioausgabegerät gefunden wurde\n\r" + kReadInstead);
        EXPECT_EQ(m.kind, mtConfirmation);
        EXPECT_EQ(m.buttons, mbOK);
        EXPECT_TRUE(seen.contains("5 5 5 "));
    } else {
        EXPECT_TRUE(f.rec.messages().empty());
        EXPECT_TRUE(seen.contains("* * * "));
        EXPECT_FALSE(seen.contains("5 - - "));
    }
}
