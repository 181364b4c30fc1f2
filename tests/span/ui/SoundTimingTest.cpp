// Sound tests that need a real audio server (a PulseAudio null sink in CI):
// the telephone's pace follows the length of each digit's sound.
#include "core/Globals.h"
#include "core/Paths.h"
#include "platform/MediaPlayer.h"
#include "platform/SoundStream.h"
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

// The silence between two heard digits in their output stream.
constexpr int kDigitGapMs = 20;

bool AudioRequired()
{
    const char* v = std::getenv("QUORVEL_REQUIRE_AUDIO");
    return v && std::string(v) == "1";
}

struct Presentation {
    std::vector<qint64> digitShown; // ms after the start click
    qint64 entryOpen = -1;
    std::string number;
    // The digits' places in the output stream, taken while it plays.
    int sampleRate = 0;
    std::vector<qint64> onset, end; // frames
    // The stream's heard frame each time the display was looked at, with
    // the stars it showed then.
    std::vector<std::pair<qint64, int>> seen;
};

// Runs one trial of the hearing mode and notes when each digit's star
// appeared, where the output stream was then, and when the entry opened.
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
        TSoundStream* stream = dlg.DigitStream;
        const bool playing = stream->IsRunning();
        // The stars are read before the stream's position: a star counted
        // here was shown at an earlier position than the one noted with it.
        const int now = int(dlg.Display().count('*'));
        const qint64 heard = playing ? stream->HeardFrame() : -1;
        if (playing && p.onset.empty() && stream->Count() == length) {
            p.sampleRate = stream->SampleRate();
            for (int i = 0; i < length; ++i) {
                p.onset.push_back(stream->OnsetFrame(i));
                p.end.push_back(stream->EndFrame(i));
            }
        }
        if (playing && p.entryOpen < 0)
            p.seen.emplace_back(heard, now);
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

// Checks what a hearing trial shows against the output stream: each sound
// lies in the stream for its length, the next one follows exactly gapMs of
// silence later, and no digit's star is shown before its sound is heard.
// The positions are the server's, so the machine's load moves none of them.
void ExpectDigitsFollowInTheStream(const Presentation& p, const std::vector<qint64>& soundFrames, int gapMs)
{
    const std::size_t n = soundFrames.size();
    ASSERT_EQ(p.digitShown.size(), n);
    ASSERT_GT(p.entryOpen, 0);
    ASSERT_GT(p.sampleRate, 0);
    ASSERT_EQ(p.onset.size(), n) << "the digits were not laid out in one output stream";
    const qint64 gapFrames = qint64(gapMs) * p.sampleRate / 1000;
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(p.end[i] - p.onset[i], soundFrames[i]) << "digit " << i + 1 << " is not played whole";
        if (i > 0) {
            EXPECT_EQ(p.onset[i] - p.end[i - 1], gapFrames) << "silence before digit " << i + 1;
        }
    }
    for (const auto& [heard, stars] : p.seen) {
        const int due = int(std::count_if(p.onset.begin(), p.onset.end(), [&](qint64 f) { return f <= heard; }));
        EXPECT_LE(stars, due) << "star " << stars << " shown at frame " << heard << ", before its sound";
    }
    // The display went through every digit while the stream played.
    int shownWhilePlaying = 0;
    for (const auto& seen : p.seen)
        shownWhilePlaying = std::max(shownWhilePlaying, seen.second);
    EXPECT_EQ(shownWhilePlaying, int(n));
    // For the log only: the wall clock between the stars, which the load
    // of the machine stretches and squeezes.
    std::cout << "digits to entry " << p.entryOpen - p.digitShown.front() << " ms; stars after:";
    for (std::size_t k = 1; k < n; ++k)
        std::cout << ' ' << p.digitShown[k] - p.digitShown[k - 1];
    std::cout << " ms; stream " << p.sampleRate << " Hz, silence between the sounds " << gapFrames << " frames\n";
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
        SCOPED_TRACE("length " + std::to_string(length));
        Presentation p = RunHearingTrial(length, digitMs);
        ASSERT_GT(p.sampleRate, 0) << "the digits were not laid out in one output stream";
        ExpectDigitsFollowInTheStream(p, std::vector<qint64>(std::size_t(length), qint64(digitMs) * p.sampleRate / 1000),
                                      kDigitGapMs);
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
        SCOPED_TRACE("length " + std::to_string(length));
        Presentation p = RunHearingTrial(length, 100, wav);
        ASSERT_GT(p.sampleRate, 0) << "the digits were not laid out in one output stream";
        std::vector<qint64> sounds;
        for (char c : p.number) {
            TMediaPlayer probe;
            probe.SetFileName(wav + c + ".wav");
            ASSERT_TRUE(probe.Open()) << probe.ErrorText();
            sounds.push_back(probe.DurationMs());
        }
        // The files' lengths in whole milliseconds; the stream holds them to
        // the frame.
        for (std::size_t i = 0; i < sounds.size() && i < p.onset.size(); ++i) {
            const qint64 frames = p.end[i] - p.onset[i];
            EXPECT_GE(frames, sounds[i] * p.sampleRate / 1000) << "digit " << p.number[i];
            EXPECT_LT(frames, (sounds[i] + 1) * p.sampleRate / 1000) << "digit " << p.number[i];
            sounds[i] = frames;
        }
        std::cout << "installed digits, number " << p.number << ": ";
        ExpectDigitsFollowInTheStream(p, sounds, kDigitGapMs);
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
