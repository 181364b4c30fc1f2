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
