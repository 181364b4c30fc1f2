// Sound tests that need a real audio server (a PulseAudio null sink in CI):
// the telephone's pace follows the length of each digit's sound.
#include "core/Globals.h"
#include "core/Paths.h"
#include "platform/MediaPlayer.h"
#include "span/ScriptedRandom.h"
#include "span/SpanMedia.h"
#include "span/ui/TTelDlg.h"
#include "support/MessageRecorder.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

bool AudioRequired()
{
    const char* v = std::getenv("QUORVEL_REQUIRE_AUDIO");
    return v && std::string(v) == "1";
}

struct Presentation {
    std::vector<qint64> digitShown; // ms after the start click
    qint64 entryOpen = -1;
    std::string number;
};

// Runs one trial of the hearing mode and notes when each digit's star
// appeared and when the entry opened.
Presentation RunHearingTrial(int length, int digitMs, const std::string& wavDir = {})
{
    SpanMedia media(digitMs);
    if (!wavDir.empty())
        WavDir = wavDir;
    MessageRecorder rec;
    TestRun = false;
    tTeleStat stat;
    stat.Mode = 1;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 10;
    dlg.SetStartLength(length);
    dlg.show();
    Presentation p;
    QElapsedTimer clock;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    int stars = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        int now = int(dlg.Display().count('*'));
        while (stars < now) {
            p.digitShown.push_back(clock.elapsed());
            ++stars;
        }
        if (p.entryOpen < 0 && dlg.Series().EntryIsOpen())
            p.entryOpen = clock.elapsed();
    });
    watch.start(1);
    clock.start();
    dlg.StartPanel->click();
    QElapsedTimer guard;
    guard.start();
    while (p.entryOpen < 0 && guard.elapsed() < 30000)
        QTest::qWait(5);
    EXPECT_TRUE(rec.messages().empty()) << (rec.messages().empty() ? "" : rec.messages()[0].text);
    p.number = dlg.Series().TargetNumber;
    rec.answer(mrYes);
    dlg.close();
    return p;
}

} // namespace

TEST(SoundTiming, EachDigitFollowsTheEndOfThePreviousSoundClosely)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        GTEST_SKIP() << "no audio output device (start a PulseAudio server to run this test)";
    }
    const int digitMs = 250;
    for (int length : {3, 8}) {
        Presentation p = RunHearingTrial(length, digitMs);
        ASSERT_EQ(int(p.digitShown.size()), length);
        ASSERT_GT(p.entryOpen, 0);
        std::vector<qint64> gaps;
        for (int k = 1; k < length; ++k)
            gaps.push_back(p.digitShown[k] - p.digitShown[k - 1] - digitMs);
        gaps.push_back(p.entryOpen - p.digitShown.back() - digitMs);
        const qint64 total = p.entryOpen - p.digitShown.front();
        std::cout << "length " << length << ": first digit after " << p.digitShown.front() << " ms, digits to entry "
                  << total << " ms (sounds " << length * digitMs << " ms), gaps after each sound:";
        for (qint64 g : gaps)
            std::cout << ' ' << g;
        std::cout << " ms\n";
        // A gap holds the timers' 20 ms after the end of the sound plus the
        // time the device takes to start the next sound (20-40 ms on a
        // PulseAudio null sink).
        for (qint64 g : gaps) {
            EXPECT_GE(g, 10) << "a digit must not cut off the previous sound";
            EXPECT_LE(g, 150) << "the next digit follows the end of the sound closely";
        }
        // No drift: the pace does not slow down along the number.
        qint64 firstHalf = 0, secondHalf = 0;
        const std::size_t half = gaps.size() / 2;
        for (std::size_t i = 0; i < gaps.size(); ++i)
            (i < half ? firstHalf : secondHalf) += gaps[i];
        EXPECT_LE(double(secondHalf) / double(gaps.size() - half) -
                      double(firstHalf) / double(std::max<std::size_t>(half, 1)),
                  40.0);
        EXPECT_LE(total, length * (digitMs + 150));
        EXPECT_GE(total, length * (digitMs + 10));
    }
}

TEST(SoundTiming, InstalledDigitsTakeTheirLengthPlusTwentyMillisecondsEach)
{
    const char* layout = std::getenv("QUORVEL_INSTALL_LAYOUT");
    const std::string wav = layout ? WithTrailingBackslash(std::string(layout)) + "WAV" + PathSep : std::string();
    for (int d = 0; d <= 9; ++d)
        if (wav.empty() || !FileExistsNoCase(wav, std::to_string(d) + ".wav"))
            GTEST_SKIP() << "no installation with spoken digits (QUORVEL_INSTALL_LAYOUT)";
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        GTEST_SKIP() << "no audio output device";
    }
    for (int length : {4, 9}) {
        Presentation p = RunHearingTrial(length, 100, wav);
        ASSERT_GT(p.entryOpen, 0);
        qint64 sounds = 0;
        for (char c : p.number) {
            TMediaPlayer probe;
            probe.SetFileName(wav + c + ".wav");
            ASSERT_TRUE(probe.Open()) << probe.ErrorText();
            sounds += probe.DurationMs();
        }
        const qint64 total = p.entryOpen - p.digitShown.front();
        std::cout << "installed digits, number " << p.number << ": digits to entry " << total << " ms, sounds "
                  << sounds << " ms, sounds + n x 20 ms = " << sounds + 20 * length << " ms\n";
        EXPECT_GE(total, sounds + 10 * length);
        EXPECT_LE(total, sounds + 150 * length);
    }
}

TEST(SoundTiming, KeysDuringTheDialToneAndFeedbackChangeNothing)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        GTEST_SKIP() << "no audio output device";
    }
    SpanMedia media(60, 400); // short digits, long dial tone and feedback
    MessageRecorder rec;
    TestRun = false;
    tTeleStat stat;
    stat.Mode = 2;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 10;
    dlg.SetStartLength(3);
    dlg.setModal(true);
    dlg.show();
    dlg.StartPanel->click();
    QElapsedTimer guard;
    guard.start();
    while (!dlg.Series().EntryIsOpen() && guard.elapsed() < 10000)
        QTest::qWait(5);
    ASSERT_TRUE(dlg.Series().EntryIsOpen());
    std::vector<std::string> seenDuring;
    bool busySeen = false;
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (!dlg.Series().Busy)
            return;
        busySeen = true;
        const std::string before = dlg.Series().EnteredDigits;
        QTest::keyClick(dlg.Pnl, Qt::Key_5, Qt::KeypadModifier);
        dlg.SpeedButtonClick(6);
        seenDuring.push_back(before == dlg.Series().EnteredDigits ? "same" : "changed");
    });
    poke.start(50);
    QElapsedTimer t;
    t.start();
    const std::string number = dlg.Series().TargetNumber;
    for (char c : number)
        QTest::keyClick(dlg.Pnl, Qt::Key(Qt::Key_0 + (c - '0')), Qt::KeypadModifier);
    const qint64 evaluation = t.elapsed();
    poke.stop();
    std::cout << "evaluation with 400 ms dial tone and 400 ms feedback took " << evaluation << " ms\n";
    EXPECT_TRUE(busySeen);
    EXPECT_GE(evaluation, 800);
    for (const auto& s : seenDuring)
        EXPECT_EQ(s, "same");
    EXPECT_TRUE(dlg.Series().LastResult);
    EXPECT_EQ(dlg.Series().EnteredDigits, number);
    rec.answer(mrYes);
    dlg.close();
}

TEST(SoundTiming, AQuestionDuringTheDigitsHoldsTheirSound)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        GTEST_SKIP() << "no audio output device";
    }
    const int digitMs = 200, length = 5, holdMs = 400;
    SpanMedia media(digitMs);
    MessageRecorder rec;
    std::vector<std::string> asked;
    // The Escape question stays open a while, then is answered No.
    SetXMsgHandler([&](const std::string& text, int, int, int) {
        asked.push_back(text);
        QTest::qWait(holdMs);
        return mrNo;
    });
    TestRun = false;
    tTeleStat stat;
    stat.Mode = 1;
    TTelDlg dlg;
    dlg.SetStat(&stat);
    dlg.TrialCount = 10;
    dlg.SetStartLength(length);
    dlg.show();
    QElapsedTimer clock;
    qint64 firstStar = -1, entryOpen = -1;
    bool escaped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int stars = int(dlg.Display().count('*'));
        if (firstStar < 0 && stars >= 1)
            firstStar = clock.elapsed();
        if (!escaped && stars == 2) {
            escaped = true;
            QTest::keyClick(&dlg, Qt::Key_Escape);
        }
        if (entryOpen < 0 && dlg.Series().EntryIsOpen())
            entryOpen = clock.elapsed();
    });
    watch.start(1);
    clock.start();
    dlg.StartPanel->click();
    QElapsedTimer guard;
    guard.start();
    while (entryOpen < 0 && guard.elapsed() < 20000)
        QTest::qWait(5);
    watch.stop();
    ASSERT_EQ(asked, std::vector<std::string>{"Möchten Sie die Telefonvermittlung wirklich abbrechen?"});
    ASSERT_GT(entryOpen, 0);
    const qint64 presented = entryOpen - firstStar;
    const qint64 unheld = length * (digitMs + 20);
    std::cout << "digits to entry with a " << holdMs << " ms question: " << presented << " ms (without it " << unheld
              << " ms)\n";
    // The digits after the question are heard after it, not while it was open.
    EXPECT_GE(presented, unheld + holdMs - 60);
    EXPECT_LE(presented, unheld + holdMs + 400);
    EXPECT_TRUE(rec.messages().empty());
    dlg.hide();
}
