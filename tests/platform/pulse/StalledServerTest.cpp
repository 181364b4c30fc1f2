// The player and the stream in front of a sound server that has stopped
// answering: each gives up with the German reason in about the probe's
// limit instead of waiting inside the audio backend for ever, and plays
// again once the server runs again.
#include "platform/WavFixture.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStream.h"
#include "platform/media/ServerCheck.h"
#include "platform/pulse/SettlingServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

using namespace wavfixture;

namespace {

// The player and the stream both play the sound to its end.
void ExpectBothPlay(TAudioPlayer& player, const std::string& wav)
{
    player.SetFileName(wav);
    ASSERT_TRUE(player.Open()) << player.ErrorText();
    EXPECT_TRUE(player.PlayAndWait(false)) << player.ErrorText();
    player.Close();
    TAudioStream stream;
    ASSERT_TRUE(stream.LoadSequence({wav}, 20)) << stream.ErrorText();
    ASSERT_TRUE(stream.Start()) << stream.ErrorText();
    EXPECT_TRUE(stream.WaitUntilHeard(stream.EndFrame(0))) << stream.ErrorText();
    stream.Stop();
}

} // namespace

TEST(StalledServer, PlayerAndStreamGiveUpInTimeAndPlayAgainAfter)
{
    if (!HavePulseAudio())
        GTEST_SKIP() << "pulseaudio is not installed";
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    SettlingServer server;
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
    SettlingServer server;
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
// socket, at once or only after Qt's audio engines would have tried (and
// failed) to connect again by themselves, with the same device or another
// one: the next sound plays, without a restart of the program.
struct Restart {
    int afterMs;
    const char* sink;
};

void PrintTo(const Restart& r, std::ostream* os)
{
    *os << r.afterMs << " ms, " << r.sink;
}

class ServerRestart : public ::testing::TestWithParam<Restart> {};

TEST_P(ServerRestart, TheNextSoundPlays)
{
    NEED_PULSEAUDIO();
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    SettlingServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";
    TAudioPlayer player;
    player.SetFileName(wav);
    ASSERT_TRUE(player.Open()) << player.ErrorText();
    ASSERT_TRUE(player.PlayAndWait(false)) << player.ErrorText();

    server.stop();
    player.Close();
    EXPECT_FALSE(player.Open());
    server.killServer();
    QTest::qWait(GetParam().afterMs);
    ASSERT_TRUE(server.start(GetParam().sink)) << "the new server did not come up";
    ExpectBothPlay(player, wav);
}

INSTANTIATE_TEST_SUITE_P(StalledServer, ServerRestart,
                         ::testing::Values(Restart{300, "probe"}, Restart{4500, "probe"}, Restart{300, "other"}),
                         [](const ::testing::TestParamInfo<Restart>& info) {
                             return "After" + std::to_string(info.param.afterMs) + "msWith_" + info.param.sink;
                         });

// A program started while there was no server plays once one is there,
// at its next sound.
TEST(StalledServer, SoundComesWhenAServerAppearsAfterTheStart)
{
    NEED_PULSEAUDIO();
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    setenv("PULSE_SERVER", "unix:/nonexistent/quorvel-no-server", 1);
    TAudioPlayer player;
    player.SetFileName(wav);
    EXPECT_FALSE(player.Open());
    EXPECT_EQ(player.Error(), TAudioPlayer::ErrNoDevice);
    EXPECT_EQ(player.ErrorText(), "kein Audioausgabegerät gefunden wurde");
    TAudioStream stream;
    ASSERT_TRUE(stream.LoadSequence({wav}, 20)) << "the layout is made without a device";
    EXPECT_FALSE(stream.Start());
    EXPECT_EQ(stream.ErrorText(), "kein Audioausgabegerät gefunden wurde");

    SettlingServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";
    ExpectBothPlay(player, wav);
}

// A new device on the running server becomes the default and the old one
// goes (a headset plugged in, the speakers taken away): the next sound
// plays on the new one.
TEST(StalledServer, SoundFollowsANewDefaultDevice)
{
    NEED_PULSEAUDIO();
    QTemporaryDir dir;
    const std::string wav = dir.path().toStdString() + "/beep.wav";
    ASSERT_TRUE(WriteFile(wav, SineWav(120)));
    SettlingServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";
    TAudioPlayer player;
    ExpectBothPlay(player, wav);

    ASSERT_TRUE(server.pactl("load-module module-null-sink sink_name=headset"));
    ASSERT_TRUE(server.pactl("set-default-sink headset"));
    ASSERT_TRUE(server.pactl("unload-module $(pactl list short modules | "
                             "grep 'sink_name=probe' | cut -f1)"));
    QTest::qWait(200); // the engines hear of the change
    ExpectBothPlay(player, wav);
}
