// The player and the stream in front of a sound server that has stopped
// answering: each gives up with the German reason in about the probe's
// limit instead of waiting inside the audio backend for ever, and plays
// again once the server runs again.
#include "platform/WavFixture.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStream.h"
#include "platform/media/ServerCheck.h"
#include "platform/pulse/PrivatePulseServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace wavfixture;

TEST(StalledServer, PlayerAndStreamGiveUpInTimeAndPlayAgainAfter)
{
    if (!HavePulseAudio())
        GTEST_SKIP() << "pulseaudio is not installed";
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    PrivateServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";

    // Stopped before the backend ever spoke to it: the first question
    // would already hang.
    server.stop();
    TAudioPlayer player;
    player.SetFileName(wav);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(player.Open());
    EXPECT_EQ(player.ErrorText(), kServerSilentReason);
    TAudioStream stream;
    EXPECT_FALSE(stream.LoadSequence({wav, wav}, 20));
    EXPECT_EQ(stream.ErrorText(), kServerSilentReason);
    EXPECT_LT(clock.elapsed(), 2 * kServerAnswerMs + 1500);

    server.resume();
    ASSERT_TRUE(player.Open()) << player.ErrorText();
    EXPECT_TRUE(player.PlayAndWait(false)) << player.ErrorText();
    ASSERT_TRUE(stream.LoadSequence({wav, wav}, 20)) << stream.ErrorText();

    // Stopped after the backend has connected: a new output is not opened.
    server.stop();
    player.Close();
    clock.restart();
    EXPECT_FALSE(stream.Start());
    EXPECT_EQ(stream.ErrorText(), kServerSilentReason);
    EXPECT_LT(clock.elapsed(), kServerAnswerMs + 1500);
    server.resume();
    EXPECT_TRUE(stream.Start()) << stream.ErrorText();
    stream.Stop();
}

// A server stopped in the middle of a stream: the stream notices within a
// few tenths of a second, gives its output up (nothing more is handed over,
// nothing is held) and tells its owner, whatever the output's own clock says.
TEST(StalledServer, AStreamStalledMidSoundIsDroppedWithinHalfASecond)
{
    if (!HavePulseAudio()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but pulseaudio is not installed";
        GTEST_SKIP() << "pulseaudio is not installed";
    }
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/long.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(1500)));
    PrivateServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";

    TAudioStream stream;
    int failures = 0;
    stream.SetFailureHandler([&] { ++failures; });
    ASSERT_TRUE(stream.LoadSequence({wav, wav}, 20)) << stream.ErrorText();
    ASSERT_TRUE(stream.Start()) << stream.ErrorText();
    ASSERT_TRUE(stream.WaitUntilHeard(stream.OnsetFrame(0) + stream.SampleRate() / 2)) << stream.ErrorText();

    server.stop();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(stream.WaitUntilHeard(stream.EndFrame(1)));
    const qint64 noticed = clock.elapsed();
    EXPECT_LT(noticed, 700) << "a stall is noticed within a bound, not when the server comes back";
    EXPECT_EQ(stream.Error(), TAudioStream::ErrStalled);
    EXPECT_EQ(stream.ErrorText(), kServerSilentReason);
    EXPECT_FALSE(stream.IsRunning()) << "the output is given up, not held";
    QTest::qWait(50);
    EXPECT_EQ(failures, 1);
    server.resume();
    // A new stream plays once the server runs again.
    ASSERT_TRUE(stream.LoadSequence({wav}, 20)) << stream.ErrorText();
    EXPECT_TRUE(stream.Start()) << stream.ErrorText();
    stream.Stop();
}

// After a stall the server is killed and a new one started on the same
// socket only after Qt's audio engines have tried (and failed) to connect
// again: the next sound still plays, without a restart of the program.
TEST(StalledServer, SoundComesBackAfterTheServerIsKilledAndStartedAgainLater)
{
    if (!HavePulseAudio()) {
        if (AudioRequired())
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but pulseaudio is not installed";
        GTEST_SKIP() << "pulseaudio is not installed";
    }
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    PrivateServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";
    TAudioPlayer player;
    player.SetFileName(wav);
    ASSERT_TRUE(player.Open()) << player.ErrorText();
    ASSERT_TRUE(player.PlayAndWait(false)) << player.ErrorText();

    server.stop();
    player.Close();
    EXPECT_FALSE(player.Open());
    server.killServer();
    // Longer than the engines' own attempt to connect again (3 s).
    QTest::qWait(4500);
    ASSERT_TRUE(server.start()) << "the new server did not come up";
    ASSERT_TRUE(player.Open()) << player.ErrorText();
    EXPECT_TRUE(player.PlayAndWait(false)) << player.ErrorText();
    TAudioStream stream;
    ASSERT_TRUE(stream.LoadSequence({wav}, 20)) << stream.ErrorText();
    EXPECT_TRUE(stream.Start()) << stream.ErrorText();
    EXPECT_TRUE(stream.WaitUntilHeard(stream.EndFrame(0))) << stream.ErrorText();
    stream.Stop();
}
