/*
 * Feeds WAV files built in memory to the decoder and checks the format and sample bytes it
 * returns, or that it refuses with a reason. Valid files come from a small writer, and the damaged
 * ones are made from those by cutting, inserting or overwriting bytes at known header offsets. The
 * tests go from accepted variants through foreign chunks and refusals to thousands of
 * pseudo-random corruptions. Sample bytes are compared as strings, so byte order matters.
 */
#include "platform/native/WavDecoder.h"
#include "platform/WavFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

using namespace wavfixture;

namespace {
// Packs the numbers as little-endian 16-bit samples; negative ones keep their two's complement
// bits, so -1 becomes FF FF.
std::string Samples16(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        put16(s, std::uint16_t(std::int16_t(v)));
    return s;
}

bool Decode(const std::string& bytes, TWavFormat& f, std::string& pcm, std::string* reason = nullptr)
{
    return DecodeWav(bytes.data(), bytes.size(), f, pcm, reason);
}
} // namespace

TEST(WavDecode, AcceptsThePcmVariants)
{
    // The expected pcmSize is the decoded size, which differs from the file's data size for 24-bit
    // input: 6 bytes are two samples, widened to 4 bytes each, so 8.
    struct Case {
        const char* name;
        std::string bytes;
        TWavFormat::Sample sample;
        int channels;
        int rate;
        std::size_t pcmSize;
    };
    std::string float1;
    put32(float1, 0x3F000000u); // 0.5f
    const Case cases[] = {
        {"16-bit mono", MakeWav(1, 1, 22050, 16, Samples16({1, -1, 300})), TWavFormat::Int16, 1, 22050, 6},
        {"8-bit stereo", MakeWav(1, 2, 11025, 8, std::string("\x80\x81\x7f\x80", 4)), TWavFormat::UInt8, 2, 11025, 4},
        {"24-bit widened", MakeWav(1, 1, 44100, 24, std::string("\x01\x02\x03\x04\x05\x06", 6)), TWavFormat::Int32, 1,
         44100, 8},
        {"32-bit integer", MakeWav(1, 2, 8000, 32, std::string(8, '\x01')), TWavFormat::Int32, 2, 8000, 8},
        {"32-bit float", MakeWav(3, 1, 48000, 32, float1), TWavFormat::Float, 1, 48000, 4},
        // A data chunk whose length runs past the end of the file keeps the
        // whole frames that are there.
        {"short data", MakeWav(1, 1, 22050, 16, Samples16({5, 6, 7})).substr(0, 44 + 5), TWavFormat::Int16, 1, 22050,
         4},
    };
    for (const auto& c : cases) {
        TWavFormat f;
        std::string pcm;
        std::string reason;
        // A refusal ends the test here, since the fields checked below would mean nothing.
        ASSERT_TRUE(Decode(c.bytes, f, pcm, &reason)) << c.name << reason;
        EXPECT_EQ(f.sample, c.sample) << c.name;
        EXPECT_EQ(f.channels, c.channels) << c.name;
        EXPECT_EQ(f.sampleRate, c.rate) << c.name;
        EXPECT_EQ(pcm.size(), c.pcmSize) << c.name;
    }
}

TEST(WavDecode, TwentyFourBitSamplesKeepTheirValue)
{
    TWavFormat f;
    std::string pcm;
    ASSERT_TRUE(Decode(MakeWav(1, 1, 8000, 24, std::string("\x00\x00\x80\x01\x02\x03", 6)), f, pcm));
    ASSERT_EQ(pcm.size(), 8u);
    // 0x800000 is the most negative 24-bit value, so the 32-bit value is INT32_MIN.
    EXPECT_EQ(pcm.substr(0, 4), std::string("\x00\x00\x00\x80", 4));
    // Widening puts a zero byte below the three given ones, a shift by 8 bits: 0x030201 becomes
    // 0x03020100, so full scale stays full scale.
    EXPECT_EQ(pcm.substr(4, 4), std::string("\x00\x01\x02\x03", 4));
}

TEST(WavDecode, SkipsOtherChunksIncludingOddPadding)
{
    std::string wav = MakeWav(1, 1, 22050, 16, Samples16({1, 2}));
    std::string list = "LIST";
    put32(list, 3);
    list += "abc";
    list += '\0'; // pad byte of the odd chunk
    // Offset 12 is just behind "WAVE", ahead of the fmt chunk. The RIFF length is left as written,
    // now 12 bytes too small, and the file must still decode. A reader that ignored the pad byte
    // would look for the next chunk one byte early.
    wav.insert(12, list);
    TWavFormat f;
    std::string pcm;
    ASSERT_TRUE(Decode(wav, f, pcm));
    EXPECT_EQ(pcm, Samples16({1, 2}));
}

TEST(WavDecode, RefusesWhatIsNoPlayableWav)
{
    std::string good = MakeWav(1, 1, 22050, 16, Samples16({1, 2}));
    std::string huge = good;
    huge[16] = '\xff'; // fmt chunk length 0xFFFF.. runs past the file
    huge[17] = '\xff';
    huge[18] = '\xff';
    huge[19] = '\x7f';
    std::string badAlign = good;
    // Offset 32 is the block align, which is 2 for 16-bit mono; 7 contradicts the other fields.
    badAlign[32] = 7;
    // Most entries are well formed but for one property, so that property has to cause the
    // refusal. Nine channels get 18 bytes, one whole frame, and the cut at 36 ends exactly behind
    // the fmt chunk.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "Dies ist keine WAV-Datei, nur Text.\n"},
        {"RIFF only", std::string("RIFF\x10\0\0\0WAVE", 12)},
        {"no data chunk", good.substr(0, 36)},
        {"mp3 tag", MakeWav(0x55, 1, 22050, 16, Samples16({1}))},
        {"12-bit", MakeWav(1, 1, 22050, 12, Samples16({1}))},
        {"float of 16 bits", MakeWav(3, 1, 22050, 16, Samples16({1}))},
        {"no channels", MakeWav(1, 0, 22050, 16, Samples16({1}))},
        {"nine channels", MakeWav(1, 9, 22050, 16, std::string(18, '\0'))},
        {"rate 0", MakeWav(1, 1, 0, 16, Samples16({1}))},
        {"fmt past end", huge},
        {"block align", badAlign},
    };
    for (const auto& [name, bytes] : cases) {
        TWavFormat f;
        std::string pcm;
        std::string reason;
        EXPECT_FALSE(Decode(bytes, f, pcm, &reason)) << name;
        EXPECT_FALSE(reason.empty()) << name;
    }
}

TEST(WavDecode, DamagedFilesNeverCrashAndDecodedDataStaysInsideTheFile)
{
    // Truncations and flipped bytes of a valid file, including its chunk
    // lengths: the decoder either refuses or returns whole frames that fit
    // in what was read.
    std::string good = MakeWav(1, 2, 22050, 16, std::string(400, '\x11'));
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = good;
        // Every third round is cut to between 0 and 443 of the 444 bytes.
        if (round % 3 == 0)
            bytes.resize(rng() % bytes.size());
        // One to four bytes change within the first 48, which are the 44-byte header and the first
        // two frames' start. The test for empty keeps the modulo from dividing by zero.
        for (int flips = 1 + int(rng() % 4); flips > 0 && !bytes.empty(); --flips)
            bytes[rng() % std::min<std::size_t>(bytes.size(), 48)] = char(rng());
        TWavFormat f;
        std::string pcm;
        if (Decode(bytes, f, pcm)) {
            // Must hold before the next check, which divides by the frame size.
            ASSERT_GT(f.BytesPerFrame(), 0);
            EXPECT_EQ(pcm.size() % std::size_t(f.BytesPerFrame()), 0u);
            EXPECT_LE(pcm.size(), bytes.size() * 2); // 24-bit widens by a third at most
        }
    }
}
