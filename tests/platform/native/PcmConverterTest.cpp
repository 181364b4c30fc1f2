/*
 * Checks the conversion of raw PCM between sample types, channel counts and rates with tables of
 * plain numbers. A case's input numbers are packed into bytes, converted, unpacked again in the
 * target's sample type and compared exactly with the expected numbers. Because the comparison has
 * no tolerance, the tables also fix how the converter scales and rounds. Two checks stand outside
 * the tables: one looks at the output length for a pair of rates, the other at a partial last
 * frame.
 */
#include "platform/native/PcmConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {
TWavFormat Format(TWavFormat::Sample sample, int channels, int rate)
{
    TWavFormat f;
    f.sample = sample;
    f.channels = channels;
    f.sampleRate = rate;
    return f;
}

// Samples given as numbers, written little-endian in the sample type.
std::string Pcm(TWavFormat::Sample sample, const std::vector<double>& values)
{
    // Values must fit the sample type, as converting a double outside an integer's range is
    // undefined; NaN and infinity therefore go with Float alone.
    std::string s;
    for (double v : values) {
        // Room for the widest sample; n says how many of the bytes count, so an 8-bit sample adds
        // one and a 16-bit sample two.
        char b[4];
        std::size_t n = 0;
        switch (sample) {
        case TWavFormat::UInt8:
            b[0] = char(std::uint8_t(v));
            n = 1;
            break;
        case TWavFormat::Int16: {
            const std::int16_t x = std::int16_t(v);
            std::memcpy(b, &x, 2);
            n = 2;
            break;
        }
        case TWavFormat::Int32: {
            const std::int32_t x = std::int32_t(v);
            std::memcpy(b, &x, 4);
            n = 4;
            break;
        }
        case TWavFormat::Float: {
            const float x = float(v);
            std::memcpy(b, &x, 4);
            n = 4;
            break;
        }
        }
        s.append(b, n);
    }
    return s;
}

// The reverse of Pcm. Doubles hold 32-bit integers and floats exactly, so nothing is lost before
// the comparison. Bytes at the end that do not fill a sample are left out and would not show up in
// a case.
std::vector<double> Values(TWavFormat::Sample sample, const std::string& pcm)
{
    std::vector<double> out;
    const std::size_t step = sample == TWavFormat::UInt8 ? 1 : sample == TWavFormat::Int16 ? 2 : 4;
    for (std::size_t i = 0; i + step <= pcm.size(); i += step) {
        switch (sample) {
        case TWavFormat::UInt8:
            out.push_back(std::uint8_t(pcm[i]));
            break;
        case TWavFormat::Int16: {
            std::int16_t x;
            std::memcpy(&x, pcm.data() + i, 2);
            out.push_back(x);
            break;
        }
        case TWavFormat::Int32: {
            std::int32_t x;
            std::memcpy(&x, pcm.data() + i, 4);
            out.push_back(x);
            break;
        }
        case TWavFormat::Float: {
            float x;
            std::memcpy(&x, pcm.data() + i, 4);
            out.push_back(x);
            break;
        }
        }
    }
    return out;
}

// One conversion. Both number lists are interleaved by channel: a stereo list runs left, right,
// left, right.
struct Case {
    const char* name;
    TWavFormat from;
    std::vector<double> in;
    TWavFormat to;
    std::vector<double> out;
};

// A mismatch is reported under the case's name and the remaining cases still run.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const std::string out = ConvertPcm(Pcm(c.from.sample, c.in), c.from, c.to);
        EXPECT_EQ(Values(c.to.sample, out), c.out) << c.name;
    }
}

constexpr auto U8 = TWavFormat::UInt8;
constexpr auto I16 = TWavFormat::Int16;
constexpr auto I32 = TWavFormat::Int32;
constexpr auto F32 = TWavFormat::Float;
// For input lists: NaN equals nothing, itself included, so it could never match as an expected
// value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(PcmConverter, ChangesTheSampleTypeAtFullScale)
{
    // The numbers fit dividing by the source's full scale (128, 32768, 2^31) and multiplying by
    // the target's largest value, rounded to nearest. So 255 becomes 127 / 128 * 32767 = 32511,
    // and 16384 becomes 0.5 * 127 + 128 = 191.5, rounded to 192. The lowest input gives -32767 or
    // 1, one step above the target's own floor.
    RunCases({
        {"8 bit silence, floor and top to 16 bit",
         Format(U8, 1, 8000),
         {128, 0, 255},
         Format(I16, 1, 8000),
         {0, -32767, 32511}},
        {"16 bit floor, silence and half to 8 bit",
         Format(I16, 1, 8000),
         {-32768, 0, 16384},
         Format(U8, 1, 8000),
         {1, 128, 192}},
        {"16 bit extremes to 32 bit",
         Format(I16, 1, 8000),
         {-32768, 32767},
         Format(I32, 1, 8000),
         {-2147483647, 2147418111}},
        {"32 bit to float", Format(I32, 1, 8000), {-1073741824, 0}, Format(F32, 1, 8000), {-0.5, 0}},
        // Loud float samples are clamped, broken ones are silence.
        {"float out of range, NaN and infinity to 16 bit",
         Format(F32, 1, 8000),
         {2.0, kNaN, -kInf, -0.5},
         Format(I16, 1, 8000),
         {32767, 0, 0, -16384}},
    });
}

TEST(PcmConverter, MixesOrCopiesChannels)
{
    // Going to mono averages a frame, (1000 + 3000) / 2 = 2000. Between other counts no mixing
    // happens: extra channels are dropped and lacking ones repeat the last.
    RunCases({
        {"stereo averaged to mono", Format(I16, 2, 8000), {1000, 3000, -2000, 2000}, Format(I16, 1, 8000), {2000, 0}},
        {"mono copied to both sides",
         Format(I16, 1, 8000),
         {1000, -500},
         Format(I16, 2, 8000),
         {1000, 1000, -500, -500}},
        {"three channels to two keep the first two",
         Format(I16, 3, 8000),
         {1, 2, 3, 4, 5, 6},
         Format(I16, 2, 8000),
         {1, 2, 4, 5}},
        {"two channels to three repeat the last",
         Format(I16, 2, 8000),
         {1, 2, 3, 4},
         Format(I16, 3, 8000),
         {1, 2, 2, 3, 4, 4}},
    });
}

TEST(PcmConverter, ChangesTheRateByLinearInterpolation)
{
    // Output frame i lies at source position i * from / to. Doubling 4 frames gives 8; the last
    // sits at 3.5, past the final frame, and so holds 3000. Halving puts output 1 at position 2,
    // hence 2000.
    RunCases({
        {"doubled: the midpoints in between, the last frame held",
         Format(I16, 1, 8000),
         {0, 1000, 2000, 3000},
         Format(I16, 1, 16000),
         {0, 500, 1000, 1500, 2000, 2500, 3000, 3000}},
        {"halved: every other frame", Format(I16, 1, 16000), {0, 1000, 2000, 3000}, Format(I16, 1, 8000), {0, 2000}},
        {"one frame raised stays that frame", Format(I16, 1, 8000), {700}, Format(I16, 1, 16000), {700, 700}},
        {"a stereo pair keeps its sides apart",
         Format(I16, 2, 8000),
         {100, -100, 300, -300},
         Format(I16, 2, 16000),
         {100, -100, 200, -200, 300, -300, 300, -300}},
    });
    // A common pair: the length follows the rates, whole frames only.
    const std::vector<double> silence(441, 0.0);
    // Type, channels and rate change together here: 441 * 48000 / 44100 = 480 frames, each of two
    // 4-byte floats.
    const std::string out = ConvertPcm(Pcm(I16, silence), Format(I16, 1, 44100), Format(F32, 2, 48000));
    EXPECT_EQ(out.size(), std::size_t(480 * 2 * 4));
}

TEST(PcmConverter, NothingToConvertGivesNothing)
{
    // A zero rate or channel count must end in empty output and not in a division by zero. The
    // single 32-bit sample is 4 bytes, half of its 8-byte stereo frame.
    RunCases({
        {"no samples", Format(I16, 1, 8000), {}, Format(I16, 1, 44100), {}},
        {"less than one frame", Format(I32, 2, 8000), {5}, Format(I16, 1, 8000), {}},
        {"no channels asked", Format(I16, 1, 8000), {1, 2}, Format(I16, 0, 8000), {}},
        {"no source rate", Format(I16, 1, 0), {1, 2}, Format(I16, 1, 8000), {}},
        {"no target rate", Format(I16, 1, 8000), {1, 2}, Format(I16, 1, 0), {}},
    });
    // A partial last frame is left out.
    const std::string pcm = Pcm(I16, {10, 20, 30}) + '\x01';
    // 7 bytes hold one 4-byte stereo frame; the 30 and the stray byte belong to a second one that
    // never gets complete.
    EXPECT_EQ(Values(I16, ConvertPcm(pcm, Format(I16, 2, 8000), Format(I16, 2, 8000))), (std::vector<double>{10, 20}));
}
