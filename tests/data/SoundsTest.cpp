// The 65 sounds: PCM WAV, mono, 16 bit; each within the length its use
// allows, audible but not clipped; speech trimmed; feedback sounds all
// different; the dial tone at 425 Hz.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "InstallationFiles.h"

using namespace datatest;

namespace {

// The result of one read: ok stays false until samples have been taken, and why then holds the
// reason for the test's message.
struct Wav {
    bool ok = false;
    std::string why;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
    // With one channel each sample is one step in time, so 11025 samples at 22050 Hz last half a
    // second. A rate of zero gives 0 instead of a division by zero.
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
    int peak() const
    {
        int p = 0;
        // Widened to int because -32768 has no positive partner in 16 bits; its size here is
        // 32768.
        for (auto s : samples)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

// Walks the RIFF chunks by offset; fmt must say PCM, one channel, 16 bits.
Wav ReadWav(const std::filesystem::path& p)
{
    Wav w;
    const std::string f = ReadFile(p);
    if (f.size() < 12 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 4, "WAVE") != 0) {
        w.why = "no RIFF/WAVE header";
        return w;
    }
    // The stored size leaves out the first 8 bytes, the RIFF mark and the size field itself: a
    // file of 44144 bytes stores 44136.
    if (U32(f, 4) + 8 != f.size()) {
        w.why = "RIFF size does not match the file";
        return w;
    }
    bool fmt = false;
    std::size_t at = 12;
    while (at + 8 <= f.size()) {
        const std::string id = f.substr(at, 4);
        const std::uint32_t size = U32(f, at + 4);
        const std::size_t body = at + 8;
        // Checked before any field is read, because the reading helpers return zero past the end
        // and a cut file would pass as silence.
        if (body + size > f.size()) {
            w.why = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            if (size < 16 || U16(f, body) != 1 || U16(f, body + 2) != 1 || U16(f, body + 14) != 16) {
                w.why = "not PCM mono 16 bit";
                return w;
            }
            w.rate = U32(f, body + 4);
            // One 16-bit channel takes 2 bytes per step, so a rate of 22050 must come with 44100
            // bytes per second and a block size of 2.
            if (U32(f, body + 8) != w.rate * 2 || U16(f, body + 12) != 2) {
                w.why = "byte rate or block align inconsistent";
                return w;
            }
            fmt = true;
        } else if (id == "data") {
            if (!fmt) {
                w.why = "data before fmt";
                return w;
            }
            // Takes whole pairs only: a size of 5 reads at offsets 0 and 2 and leaves the last
            // byte out.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(U16(f, body + i)));
            w.ok = !w.samples.empty();
            if (!w.ok)
                w.why = "no samples";
            // The first data chunk ends the walk; chunks behind it are not looked at.
            return w;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 6. Chunks of other kinds are skipped this way too.
        at = body + size + (size & 1);
    }
    w.why = "no data chunk";
    return w;
}

std::filesystem::path Wavs() { return LayoutDir() / "WAV"; }

struct Range {
    double min, max;
};

// The order of the tests matters: one-character names leave first, so the second character can be
// read afterwards. JINGLE also begins with J but has no digit next, so it reaches its own range.
Range AllowedLength(const std::string& name)
{
    const std::string stem = name.substr(0, name.size() - 4);
    if (stem.size() == 1)
        return {0.1, 0.8}; // spoken digits
    if ((stem[0] == 'J' || stem[0] == 'N') && std::isdigit(static_cast<unsigned char>(stem[1])))
        return {0.2, 2.0}; // feedback
    if (stem == "JINGLE")
        return {2.0, 4.0};
    if (stem == "S1" || stem == "S2" || stem == "S1WBL" || stem == "S2WBL")
        return {0.05, 1.0};
    if (stem == "WAHLTON" || stem == "WAHLPULS" || stem == "CELLULAR")
        return {0.5, 3.0};
    return {1.0, 3.0}; // the ten item sounds
}

} // namespace

TEST(Sounds, EveryRequiredNameIsPcmMono16WithinItsLength)
{
    ASSERT_EQ(RequiredSounds().size(), 65u);
    for (const auto& name : RequiredSounds()) {
        SCOPED_TRACE(name);
        const auto path = Wavs() / name;
        ASSERT_TRUE(std::filesystem::exists(path));
        const Wav w = ReadWav(path);
        ASSERT_TRUE(w.ok) << w.why;
        EXPECT_EQ(w.rate, 22050u);
        const Range r = AllowedLength(name);
        EXPECT_GE(w.seconds(), r.min);
        EXPECT_LE(w.seconds(), r.max);
        // Audible, and below full scale so nothing clips.
        EXPECT_GT(w.peak(), 8000);
        // Refuses a sample at either limit, since the lowest value gives a peak of 32768.
        EXPECT_LT(w.peak(), 32767);
    }
}

TEST(Sounds, SpokenDigitsAreTrimmedAtBothEnds)
{
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const Wav w = ReadWav(Wavs() / (std::to_string(d) + ".WAV"));
        ASSERT_TRUE(w.ok) << w.why;
        // Anything under a twentieth of the loudest sample counts as silence; with a peak of 20000
        // that is below 1000.
        const int threshold = w.peak() / 20;
        // A successful read has at least one sample, so size minus one cannot wrap around.
        std::size_t first = 0, last = w.samples.size() - 1;
        while (first < w.samples.size() && std::abs(w.samples[first]) < threshold)
            ++first;
        while (last > 0 && std::abs(w.samples[last]) < threshold)
            --last;
        // At 22050 Hz the limit of 0.05 s allows 1102 quiet samples in front.
        EXPECT_LT(static_cast<double>(first) / w.rate, 0.05);
        EXPECT_LT(static_cast<double>(w.samples.size() - 1 - last) / w.rate, 0.08);
    }
}

TEST(Sounds, FeedbackSoundsAreAllDifferent)
{
    std::set<std::string> seen;
    for (const auto& name : RequiredSounds()) {
        if ((name[0] == 'J' || name[0] == 'N') && std::isdigit(static_cast<unsigned char>(name[1]))) {
            EXPECT_TRUE(seen.insert(ReadFile(Wavs() / name)).second) << name << " repeats another sound";
        }
    }
    // 17 names with J and 20 with N; the count also fails if the filter above stops matching some
    // of them.
    EXPECT_EQ(seen.size(), 37u);
}

TEST(Sounds, DialToneIsTheGerman425Hertz)
{
    const Wav w = ReadWav(Wavs() / "WAHLTON.WAV");
    ASSERT_TRUE(w.ok) << w.why;
    // Rising zero crossings over the steady middle of the tone.
    const std::size_t from = w.samples.size() / 4, to = 3 * w.samples.size() / 4;
    int crossings = 0;
    // A steady tone rises through zero once per period, so crossings divided by seconds is the
    // frequency. Starting at from + 1 keeps the sample before it inside the range. Over a quarter
    // of a second one crossing more or less shifts the result by 4 Hz, still inside the tolerance
    // of 5.
    for (std::size_t i = from + 1; i < to; ++i)
        if (w.samples[i - 1] < 0 && w.samples[i] >= 0)
            ++crossings;
    const double hz = crossings / (static_cast<double>(to - from) / w.rate);
    EXPECT_NEAR(hz, 425.0, 5.0);
}
