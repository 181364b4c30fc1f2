/*
 * Tests the audio player from decoding a WAV file to timed playback on a real output device. Test
 * files are written to a temporary folder and go through SetFileName, Open and then Play or
 * PlayAndWait. Decoding and file errors need no device, while the playback tests are skipped
 * without one. PlayAndWait keeps the event loop running, and several tests rely on that to act in
 * the middle of a sound with a timer. Lower time limits catch sounds cut short, upper ones catch
 * waits that drag on.
 */
#include "platform/media/AudioPlayer.h"
#include "platform/WavFixture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

using namespace wavfixture;

namespace {

// Only the exact value "1" counts; anything else, or no variable, lets the tests be skipped.
bool AudioRequired()
{
    const char* v = std::getenv("QUORVEL_REQUIRE_AUDIO");
    return v && std::string(v) == "1";
}

bool HaveAudio()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

// Has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, which must be the
// test itself. FAIL returns first, so the skip is reached only where audio is not required.
#define REQUIRE_AUDIO_OR_SKIP()                                                                                        \
    do {                                                                                                               \
        if (!HaveAudio()) {                                                                                            \
            if (AudioRequired())                                                                                       \
                FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";                     \
            GTEST_SKIP() << "no audio output device (start a PulseAudio server to run this test)";                     \
        }                                                                                                              \
    } while (0)

// Gives each test a folder for its sound files, removed together with the fixture.
class MediaPlayerTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = dir.path().toStdString() + "/" + name;
        // Not ASSERT_TRUE, which needs a function returning void.
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

std::string Samples16(std::initializer_list<int> values)
{
    // The casts keep the bit pattern of negative samples: -1 is stored as 0xFFFF.
    std::string s;
    for (int v : values)
        put16(s, std::uint16_t(std::int16_t(v)));
    return s;
}

} // namespace

// The decoder's own checks are in WavDecoderTest; here only what the outputs
// are handed of it.
TEST(WavDecode, OutputsGetTheFileFormat)
{
    struct Case {
        const char* name;
        std::string bytes;
        QAudioFormat::SampleFormat format;
        int channels;
        int rate;
        // Bytes handed to the output, not bytes in the file. Three 16-bit samples make 6. The
        // 24-bit case has 6 bytes, or two samples, and each is widened to 4 bytes, which gives 8.
        qsizetype pcmSize;
    };
    std::string float1;
    put32(float1, 0x3F000000u); // 0.5f
    // The first argument of MakeWav is the WAV format tag: 1 for integer PCM, 3 for float.
    const Case cases[] = {
        {"16-bit mono", MakeWav(1, 1, 22050, 16, Samples16({1, -1, 300})), QAudioFormat::Int16, 1, 22050, 6},
        {"8-bit stereo", MakeWav(1, 2, 11025, 8, std::string("\x80\x81\x7f\x80", 4)), QAudioFormat::UInt8, 2, 11025,
         4},
        {"24-bit widened", MakeWav(1, 1, 44100, 24, std::string("\x01\x02\x03\x04\x05\x06", 6)), QAudioFormat::Int32,
         1, 44100, 8},
        {"32-bit float", MakeWav(3, 1, 48000, 32, float1), QAudioFormat::Float, 1, 48000, 4},
    };
    for (const auto& c : cases) {
        QAudioFormat f;
        QByteArray pcm;
        std::string reason;
        ASSERT_TRUE(TAudioPlayer::DecodeWav(QByteArray::fromStdString(c.bytes), f, pcm, &reason)) << c.name << reason;
        EXPECT_EQ(f.sampleFormat(), c.format) << c.name;
        EXPECT_EQ(f.channelCount(), c.channels) << c.name;
        EXPECT_EQ(f.sampleRate(), c.rate) << c.name;
        EXPECT_EQ(pcm.size(), c.pcmSize) << c.name;
    }
    QAudioFormat f;
    QByteArray pcm;
    std::string reason;
    // Four bytes cannot hold a WAV header; the failure must come with a reason.
    EXPECT_FALSE(TAudioPlayer::DecodeWav(QByteArray("RIFF"), f, pcm, &reason));
    EXPECT_FALSE(reason.empty());
}

TEST_F(MediaPlayerTest, MissingFileIsAnErrorWithText)
{
    TAudioPlayer p;
    p.SetFileName(dir.path().toStdString() + "/fehlt.wav");
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.Error(), TAudioPlayer::ErrFileNotFound);
    // The text has to name the file, so that the user can tell which sound is missing.
    EXPECT_NE(p.ErrorText().find("fehlt.wav"), std::string::npos);
    // Play after a failed Open must fail too and not leave the player marked as playing.
    EXPECT_FALSE(p.Play());
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(MediaPlayerTest, FileThatIsNoWavIsAnErrorNotACrash)
{
    TAudioPlayer p;
    p.SetFileName(file("kaputt.wav", "RIFF\x04\0\0\0WAVEgarbage that is not a chunk list"));
    EXPECT_FALSE(p.Open());
    // The file exists but cannot be decoded, which is kept apart from ErrFileNotFound.
    EXPECT_EQ(p.Error(), TAudioPlayer::ErrBadFile);
    EXPECT_NE(p.ErrorText().find("kaputt.wav"), std::string::npos);
    EXPECT_FALSE(p.PlayAndWait());
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(MediaPlayerTest, FindsTheFileWithoutRegardToCase)
{
    // Stored in capitals and asked for as "Wahlton.wav": on a case-sensitive file system an exact
    // lookup would miss it.
    file("WAHLTON.WAV", SineWav(50));
    TAudioPlayer p;
    p.SetFileName(dir.path().toStdString() + "/Wahlton.wav");
    // The result is ignored, because without an audio device Open may fail for that reason; only
    // "not found" is ruled out.
    p.Open();
    EXPECT_NE(p.Error(), TAudioPlayer::ErrFileNotFound) << p.ErrorText();
}

TEST_F(MediaPlayerTest, WithoutDeviceFailsFastWithText)
{
    // The opposite of the other skips: this test runs only where there is no output device.
    if (HaveAudio())
        GTEST_SKIP() << "an audio output device exists; this test covers the machine without one";
    TAudioPlayer p;
    // The sound lasts 1000 ms and the limit below is 500 ms, so a PlayAndWait that sat out the
    // length in silence would be noticed.
    p.SetFileName(file("ton.wav", SineWav(1000)));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.Error(), TAudioPlayer::ErrNoDevice);
    EXPECT_FALSE(p.ErrorText().empty());
    EXPECT_FALSE(p.PlayAndWait());
    // Some error must remain after the failed wait, but which one is left open.
    EXPECT_NE(p.Error(), TAudioPlayer::NoError);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_LT(t.elapsed(), 500);
}

TEST_F(MediaPlayerTest, PlaysAboutItsDurationAndKeepsEventsFlowing)
{
    REQUIRE_AUDIO_OR_SKIP();
    TAudioPlayer p;
    p.SetFileName(file("ton.wav", SineWav(600)));
    ASSERT_TRUE(p.Open()) << p.ErrorText();
    EXPECT_EQ(p.DurationMs(), 600);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // In 600 ms a 50 ms timer can fire about 12 times. Asking for 5 leaves room for a busy
    // machine, while a wait that blocks the event loop would give none.
    tick.start(50);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(p.PlayAndWait()) << p.ErrorText();
    qint64 took = t.elapsed();
    // 10 ms of tolerance below the length; the 300 ms above it leave time for the device to start.
    EXPECT_GE(took, 590);
    EXPECT_LE(took, 900);
    EXPECT_GE(ticks, 5) << "the wait must process pending events";
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(MediaPlayerTest, CloseStopsAtOnceAndEndsAWait)
{
    REQUIRE_AUDIO_OR_SKIP();
    TAudioPlayer p;
    p.SetFileName(file("lang.wav", SineWav(3000)));
    ASSERT_TRUE(p.Open()) << p.ErrorText();
    ASSERT_TRUE(p.Play());
    EXPECT_TRUE(p.IsPlaying());
    p.Close();
    EXPECT_FALSE(p.IsPlaying());

    // Opened again without SetFileName: the file name outlives Close.
    ASSERT_TRUE(p.Open());
    // Fires inside the wait below. The sound would last 3000 ms, so returning within 600 ms shows
    // that Close ended the wait.
    QTimer::singleShot(200, [&] { p.Close(); });
    QElapsedTimer t;
    t.start();
    p.PlayAndWait();
    EXPECT_LT(t.elapsed(), 600);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(MediaPlayerTest, PlayingAgainDuringAWaitIsRefused)
{
    REQUIRE_AUDIO_OR_SKIP();
    TAudioPlayer p;
    p.SetFileName(file("ton.wav", SineWav(400)));
    ASSERT_TRUE(p.Open()) << p.ErrorText();
    // Starts as true, so the test also fails if the timer never runs.
    bool inner = true;
    int innerError = 0;
    // Runs in the event loop of the outer wait, 100 ms into the sound. The error code is saved at
    // once, since the outer call may change it before it returns.
    QTimer::singleShot(100, [&] {
        inner = p.PlayAndWait();
        innerError = p.Error();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(p.PlayAndWait());
    EXPECT_FALSE(inner);
    EXPECT_EQ(innerError, TAudioPlayer::ErrBusy);
    // The refused call must not cut the running sound short: nearly all of its 400 ms still have
    // to pass.
    EXPECT_GE(t.elapsed(), 390);
}

TEST_F(MediaPlayerTest, PlayWithoutWaitingReportsPlayingUntilTheEnd)
{
    REQUIRE_AUDIO_OR_SKIP();
    TAudioPlayer p;
    p.SetFileName(file("ton.wav", SineWav(300)));
    ASSERT_TRUE(p.Open()) << p.ErrorText();
    QElapsedTimer t;
    // Started before Play, so the measured time includes the hand-over to the device.
    t.start();
    ASSERT_TRUE(p.Play());
    EXPECT_TRUE(p.IsPlaying());
    p.WaitUntilFinished(false);
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_LE(t.elapsed(), 600);
    EXPECT_FALSE(p.IsPlaying());
    // The same open file plays again.
    t.restart();
    // No new Open is needed, and the sound must run its full length again, not end at once because
    // it was already at its end.
    EXPECT_TRUE(p.PlayAndWait());
    EXPECT_GE(t.elapsed(), 290);
}

// The digits of a telephone number are played one after the other with a
// fresh Open each time; the pause between them must be the program's, not
// the time a device stream takes to open (tens of milliseconds per sound):
// the row plays through the output the first sound opened.
TEST_F(MediaPlayerTest, SoundsInARowStartWithoutADeviceStartUpEach)
{
    REQUIRE_AUDIO_OR_SKIP();
    const std::string a = file("a.wav", SineWav(150, 440));
    // Same length but another pitch, so one expected duration fits both files.
    const std::string b = file("b.wav", SineWav(150, 660));
    TAudioPlayer p;
    p.SetFileName(a);
    ASSERT_TRUE(p.Open() && p.PlayAndWait()) << p.ErrorText();
    // The first sound has to open an output; the loop then checks that the others share it.
    ASSERT_EQ(p.OutputsOpened(), 1);
    using Ms = std::chrono::duration<double, std::milli>;
    // 150 ms in whole frames at 22050 Hz; an output at another rate rounds
    // it to a frame of its own (at most 0.05 ms).
    const double lengthMs = 3307 * 1000.0 / 22050, frameMs = 0.05;
    const int rounds = 6;
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE("sound " + std::to_string(i + 2));
        // Closing the file must not give up the output, or the count checked after the loop would
        // rise.
        p.Close();
        // Round 0 takes b, because a has just been played; after that the two alternate.
        p.SetFileName(i % 2 ? a : b);
        ASSERT_TRUE(p.Open()) << p.ErrorText();
        // The real hand-over lies between the two times taken around Play. So the end must come at
        // least one length after the first and at most one length after the second. 3307 frames at
        // 22050 Hz last about 149.98 ms, which with the tolerance gives limits of 149.93 and
        // 150.03 ms.
        const auto handing = std::chrono::steady_clock::now();
        ASSERT_TRUE(p.Play()) << p.ErrorText();
        const auto handedOver = std::chrono::steady_clock::now();
        ASSERT_TRUE(p.WaitUntilFinished()) << p.ErrorText();
        const auto returned = std::chrono::steady_clock::now();
        // The end is the sound's length after it was handed over, not when
        // the wait happened to notice it.
        EXPECT_GE(Ms(p.EndedAt() - handing).count(), lengthMs - frameMs);
        EXPECT_LE(Ms(p.EndedAt() - handedOver).count(), lengthMs + frameMs);
        // The end must not lie in the future when the wait returns.
        EXPECT_LE(p.EndedAt(), returned);
    }
    EXPECT_EQ(p.OutputsOpened(), 1) << "sounds in a row opened outputs of their own";
    // Another format needs an output of its own.
    p.Close();
    // A tenth of a second of silence: 22050 frames of 4 bytes each, divided by 10, are 8820 bytes.
    p.SetFileName(file("stereo.wav", MakeWav(1, 2, 22050, 16, std::string(22050 * 4 / 10, char(0)))));
    ASSERT_TRUE(p.Open() && p.PlayAndWait()) << p.ErrorText();
    EXPECT_EQ(p.OutputsOpened(), 2);
}

TEST_F(MediaPlayerTest, ShortSoundsAndChangesOfFormatPlayToTheirEnd)
{
    REQUIRE_AUDIO_OR_SKIP();
    struct Case {
        const char* name;
        std::string bytes;
        int ms;
    };
    std::string stereo;
    // 44100 * 200 / 1000 gives 8820 frames, each with one sample for the left and one for the
    // right channel.
    for (int i = 0; i < 44100 * 200 / 1000; ++i) {
        put16(stereo, 3000);
        put16(stereo, std::uint16_t(std::int16_t(-3000)));
    }
    // The order matters: the format changes from mono to stereo to 8-bit and back, so an output
    // kept for the wrong format would show. The 1600 bytes of "acht.wav" at 8000 one-byte frames a
    // second are 200 ms.
    const std::vector<Case> cases = {
        {"kurz.wav", SineWav(5), 5},                                 // shorter than the device's buffer
        {"mono.wav", SineWav(200), 200},
        {"stereo.wav", MakeWav(1, 2, 44100, 16, stereo), 200},      // another format: another output
        {"acht.wav", MakeWav(1, 1, 8000, 8, std::string(1600, char(0x90))), 200},
        {"mono2.wav", SineWav(200), 200},
    };
    TAudioPlayer p;
    for (const Case& c : cases) {
        // In the first round this runs before anything was opened and must do no harm.
        p.Close();
        p.SetFileName(file(c.name, c.bytes));
        ASSERT_TRUE(p.Open()) << c.name << ": " << p.ErrorText();
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(p.PlayAndWait()) << c.name << ": " << p.ErrorText();
        // For the 5 ms sound the lower limit is 0, so that case rests on the successful return and
        // the upper limit.
        EXPECT_GE(t.elapsed(), c.ms - 5) << c.name;
        EXPECT_LT(t.elapsed(), c.ms + 300) << c.name;
        EXPECT_FALSE(p.IsPlaying()) << c.name;
    }
}

// A sound played while the previous one has not been closed starts over
// instead of queueing behind it.
TEST_F(MediaPlayerTest, PlayAgainWhilePlayingStartsOver)
{
    REQUIRE_AUDIO_OR_SKIP();
    TAudioPlayer p;
    p.SetFileName(file("ton.wav", SineWav(400)));
    ASSERT_TRUE(p.Open()) << p.ErrorText();
    ASSERT_TRUE(p.Play());
    QElapsedTimer t;
    t.start();
    // Lets 200 ms pass with events running, so the first playback goes on normally until it is
    // interrupted.
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec();
    // No Close in between: the second Play itself has to drop what is left of the first.
    ASSERT_TRUE(p.Play());
    const qint64 restarted = t.elapsed();
    ASSERT_TRUE(p.WaitUntilFinished());
    // Merely continuing the first playback would end after about 200 ms; at least 390 ms shows
    // that the sound began again from the start.
    EXPECT_GE(t.elapsed() - restarted, 390);
    EXPECT_LT(t.elapsed() - restarted, 700);
}
