/*
 * Checks a stream that joins several WAV files into one run of frames, by comparing its frame
 * positions and rendered samples with numbers worked out by hand. Each test writes small WAV files
 * into a temporary folder, loads them back to back with a gap or at fixed onsets, and then asks
 * for positions, samples or errors. The last test looks for an audio device: with one it plays and
 * measures against the clock, without one it expects a quick refusal.
 */
#include "platform/media/AudioStream.h"
#include "platform/WavFixture.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

using namespace wavfixture;

namespace {

// Owns the folder for one test's files. QTemporaryDir deletes it together with the object, so it
// has to outlive the loads that read from it.
struct Files {
    QTemporaryDir dir;
    // Returns the full path, so a file can be written right inside the list handed to the stream.
    // A name used twice replaces the earlier file.
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        WriteFile(path, bytes);
        return path;
    }
};

// 16-bit mono samples of a rendered stream.
std::vector<qint16> Samples(const QByteArray& pcm)
{
    // Dividing by 2 drops an odd last byte, and the copy takes its length from the vector, so it
    // stays inside pcm.
    std::vector<qint16> s(std::size_t(pcm.size() / 2));
    std::memcpy(s.data(), pcm.constData(), s.size() * 2);
    return s;
}

// The range is half-open, so to may equal the sample count, and an empty range counts as silent.
// Frame numbers serve as indexes because the rendered streams are mono.
bool AllSilent(const std::vector<qint16>& s, qint64 from, qint64 to)
{
    for (qint64 i = from; i < to; ++i)
        if (s[std::size_t(i)] != 0)
            return false;
    return true;
}

} // namespace

TEST(SoundStream, SoundsFollowEachOtherWithExactlyTheGapInSilence)
{
    Files f;
    // Lengths that are no whole number of milliseconds' worth of frames
    // would show any rounding that adds up along the stream.
    std::vector<std::string> files = {f.put("a.wav", SineWav(100, 300)), f.put("b.wav", SineWav(130, 500)),
                                      f.put("c.wav", SineWav(70, 700))};
    TAudioStream s;
    ASSERT_TRUE(s.LoadSequence(files, 20)) << s.ErrorText();
    ASSERT_EQ(s.SampleRate(), 22050);
    ASSERT_EQ(s.Count(), 3);
    const qint64 gap = 441; // 20 ms at 22050 Hz
    // 22050 * 130 / 1000 is 2866.5, cut to 2866; 70 ms likewise give 1543. The onsets become 0,
    // 2646 and 5953.
    const qint64 len[] = {2205, 2866, 1543};
    qint64 at = 0;
    const std::vector<qint16> pcm = Samples(s.Render());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.OnsetFrame(i), at) << "sound " << i;
        EXPECT_EQ(s.EndFrame(i), at + len[i]) << "sound " << i;
        EXPECT_TRUE(AllSilent(pcm, s.EndFrame(i), s.EndFrame(i) + gap)) << "gap after sound " << i;
        at += len[i] + gap;
    }
    // The gap also follows the last sound: 5953 + 1543 + 441 = 7937 frames.
    EXPECT_EQ(s.TotalFrames(), at);
    // The sounds are the files' own samples: the second one's first
    // non-zero sample sits right at its onset.
    EXPECT_EQ(pcm[std::size_t(s.OnsetFrame(1))], 0); // sin(0)
    EXPECT_NE(pcm[std::size_t(s.OnsetFrame(1) + 1)], 0);
    EXPECT_NE(pcm[std::size_t(s.EndFrame(1) - 1)], 0);
}

TEST(SoundStream, AFileOfAnotherFormatIsConvertedToTheStreamsFormat)
{
    Files f;
    // 44.1 kHz stereo after 22.05 kHz mono: 100 ms stay 100 ms.
    std::string stereo;
    for (int i = 0; i < 4410; ++i)
        for (int c = 0; c < 2; ++c) {
            // Both sides hold the same constant, so neither mixing to mono nor interpolating
            // between neighbours should move the value away from 8000.
            put16(stereo, std::uint16_t(std::int16_t(8000)));
        }
    std::vector<std::string> files = {f.put("a.wav", SineWav(50)), f.put("b.wav", MakeWav(1, 2, 44100, 16, stereo))};
    TAudioStream s;
    ASSERT_TRUE(s.LoadSequence(files, 20)) << s.ErrorText();
    ASSERT_EQ(s.Format().channelCount(), 1);
    EXPECT_EQ(s.OnsetFrame(1), 1102 + 441);
    EXPECT_EQ(s.EndFrame(1) - s.OnsetFrame(1), 2205);
    const std::vector<qint16> pcm = Samples(s.Render());
    EXPECT_NEAR(pcm[std::size_t(s.OnsetFrame(1) + 100)], 8000, 2);
}

TEST(SoundStream, TimedSoundsStartAtTheirOnsetsAndAreCutAtTheirEnd)
{
    Files f;
    std::vector<std::string> files = {f.put("a.wav", SineWav(300)), f.put("b.wav", SineWav(50)),
                                      f.put("c.wav", SineWav(300))};
    TAudioStream s;
    // In milliseconds: first onset 100, step 410, at most 210 for a sound, and 200 from the last
    // onset to the end of the stream.
    ASSERT_TRUE(s.LoadTimed(files, 100, 410, 310 - 100, 200)) << s.ErrorText();
    // Onsets come from the full time, not from a sum of rounded steps: the third is 22050 * 920 /
    // 1000 = 20286, while 2205 + 2 * 9040 would be one frame early.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.OnsetFrame(i), 22050LL * (100 + 410 * i) / 1000) << "sound " << i;
    EXPECT_EQ(s.EndFrame(0) - s.OnsetFrame(0), 22050 * 210 / 1000); // cut
    EXPECT_EQ(s.EndFrame(1) - s.OnsetFrame(1), 1102);               // whole
    EXPECT_EQ(s.TotalFrames(), s.OnsetFrame(2) + 22050 * 200 / 1000);
    const std::vector<qint16> pcm = Samples(s.Render());
    EXPECT_TRUE(AllSilent(pcm, 0, s.OnsetFrame(0)));
    EXPECT_TRUE(AllSilent(pcm, s.EndFrame(0), s.OnsetFrame(1)));
}

TEST(SoundStream, AMissingOrBrokenFileIsNamedInTheReason)
{
    Files f;
    TAudioStream s;
    EXPECT_FALSE(s.LoadSequence({f.put("a.wav", SineWav(50)), f.dir.path().toStdString() + "/fehlt.wav"}, 20));
    EXPECT_EQ(s.Error(), TAudioStream::ErrFileNotFound);
    EXPECT_EQ(s.ErrorText(), "die Datei fehlt.wav nicht gefunden wurde");
    // The same stream loads again, so the new error must replace the old one. These bytes start
    // like a WAV file but hold no complete chunk.
    EXPECT_FALSE(s.LoadSequence({f.put("kaputt.wav", "RIFF0000WAVEjunk")}, 20));
    EXPECT_EQ(s.Error(), TAudioStream::ErrBadFile);
    EXPECT_NE(s.ErrorText().find("kaputt.wav"), std::string::npos);
}

TEST(SoundStream, PlaysToTheEndOnADeviceOrFailsFastWithout)
{
    Files f;
    TAudioStream s;
    ASSERT_TRUE(s.LoadSequence({f.put("a.wav", SineWav(200)), f.put("b.wav", SineWav(200))}, 20));
    QElapsedTimer t;
    t.start();
    if (QMediaDevices::audioOutputs().isEmpty()) {
        const char* v = std::getenv("QUORVEL_REQUIRE_AUDIO");
        if (v && std::string(v) == "1")
            FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but no audio output device (no audio server?)";
        EXPECT_FALSE(s.Start());
        EXPECT_EQ(s.Error(), TAudioStream::ErrNoDevice);
        EXPECT_EQ(s.ErrorText(), "kein Audioausgabegerät gefunden wurde");
        EXPECT_FALSE(s.WaitUntilHeard(100));
        EXPECT_LT(t.elapsed(), 1000);
        return;
    }
    ASSERT_TRUE(s.Start()) << s.ErrorText();
    // The second onset is frame 4410 + 441 = 4851, which is 220 ms.
    ASSERT_TRUE(s.WaitUntilHeard(s.OnsetFrame(1)));
    const qint64 second = t.elapsed();
    // Held, the stream does not move on.
    s.Suspend();
    const qint64 held = s.HeardFrame();
    QElapsedTimer h;
    h.start();
    while (h.elapsed() < 150)
        QCoreApplication::processEvents();
    // 220 frames are about 10 ms; a stream that ran on through the wait would have moved some
    // 3300.
    EXPECT_LE(s.HeardFrame() - held, 22050 / 100);
    s.Resume();
    ASSERT_TRUE(s.WaitUntilHeard(s.EndFrame(1))) << s.ErrorText();
    const qint64 total = t.elapsed();
    std::cout << "second sound heard after " << second << " ms, end after " << total << " ms (150 ms held)\n";
    // The end is due at 420 ms plus the 150 ms hold, with 10 ms of tolerance.
    EXPECT_GE(second, 220 - 5);
    EXPECT_LT(second, 220 + 150);
    EXPECT_GE(total, 420 + 150 - 10);
    s.Stop();
    EXPECT_FALSE(s.WaitUntilHeard(s.TotalFrames()));
}
