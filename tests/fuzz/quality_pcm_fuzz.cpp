// The sample converter gets the samples of any sound file the output
// refuses, in whatever format the file declared, and the output's format.
// Whatever it is given, the result must be whole frames of the asked format,
// as many as the rates call for, and float samples it writes must be
// playable.
#include "platform/native/PcmConverter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Rates the decoder accepts, from the lowest to the highest.
constexpr int kRates[] = {1000, 8000, 11025, 22050, 44100, 48000, 96000, 384000};
constexpr TWavFormat::Sample kSamples[] = {TWavFormat::UInt8, TWavFormat::Int16, TWavFormat::Int32, TWavFormat::Float};

// A format from one byte: rate, sample type and 1 to 8 channels.
TWavFormat formatOf(std::uint8_t b)
{
    TWavFormat f;
    f.sampleRate = kRates[b & 7];
    f.sample = kSamples[(b >> 3) & 3];
    f.channels = 1 + ((b >> 5) & 7);
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const TWavFormat from = formatOf(data[0]);
    const TWavFormat to = formatOf(data[1]);
    const std::string pcm(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string out = ConvertPcm(pcm, from, to);

    const std::size_t inFrames = pcm.size() / std::size_t(from.BytesPerFrame());
    if (inFrames == 0) {
        check(out.empty());
        return 0;
    }
    check(out.size() % std::size_t(to.BytesPerFrame()) == 0);
    const std::size_t outFrames = out.size() / std::size_t(to.BytesPerFrame());
    const double expected = double(inFrames) * to.sampleRate / from.sampleRate;
    check(outFrames >= 1 && double(outFrames) <= expected + 1 && double(outFrames) + 1 >= expected);

    if (to.sample == TWavFormat::Float) {
        for (std::size_t i = 0; i + 4 <= out.size(); i += 4) {
            float v;
            std::memcpy(&v, out.data() + i, 4);
            check(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
        }
    }
    // Float to the same float format is the identity but for clamping and
    // silenced non-finite samples.
    if (from.sample == TWavFormat::Float && to.sample == TWavFormat::Float && from.sampleRate == to.sampleRate &&
        from.channels == to.channels) {
        check(outFrames == inFrames);
        for (std::size_t i = 0; i + 4 <= out.size(); i += 4) {
            float in, v;
            std::memcpy(&in, pcm.data() + i, 4);
            std::memcpy(&v, out.data() + i, 4);
            const float want = std::isfinite(in) ? (in < -1.0f ? -1.0f : in > 1.0f ? 1.0f : in) : 0.0f;
            check(v == want);
        }
    }
    return 0;
}
