/*
 * Converts interleaved samples from one format to another by way of floats between -1 and 1. For
 * each output frame ConvertPcm finds the matching place between two input frames, lets frameValue
 * pick or mix the channel in both, blends the two and has writeSample store the result. Samples
 * take this path even when the rates agree, so 32-bit integers keep only the precision of a float.
 */
#include "platform/native/PcmConverter.h"

#include "platform/native/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// One sample as -1..1.
float readSample(const char* p, TWavFormat::Sample type)
{
    switch (type) {
    case TWavFormat::UInt8:
        return (int(std::uint8_t(*p)) - 128) / 128.0f;
    case TWavFormat::Int16:
        return std::int16_t(ReadLe16(p)) / 32768.0f;
    case TWavFormat::Int32:
        return float(std::int32_t(ReadLe32(p)) / 2147483648.0);
    case TWavFormat::Float: {
        float v;
        const std::uint32_t bits = ReadLe32(p);
        std::memcpy(&v, &bits, 4);
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    }
    return 0.0f;
}

// Scales by 127, 32767 or 2147483647 where readSample divides by one more, so that 1.0 still fits
// the type; the lowest value therefore comes back one higher, as -32768 gives -32767.
void writeSample(char* p, TWavFormat::Sample type, float v)
{
    v = std::clamp(v, -1.0f, 1.0f);
    switch (type) {
    case TWavFormat::UInt8:
        *p = char(std::uint8_t(std::lround(v * 127.0f) + 128));
        break;
    case TWavFormat::Int16: {
        const std::int16_t s = std::int16_t(std::lround(v * 32767.0f));
        std::memcpy(p, &s, 2);
        break;
    }
    case TWavFormat::Int32: {
        // In double, because a float rounds 2147483647 up to 2147483648, which no longer fits.
        const std::int32_t s = std::int32_t(std::llround(double(v) * 2147483647.0));
        std::memcpy(p, &s, 4);
        break;
    }
    case TWavFormat::Float:
        std::memcpy(p, &v, 4);
        break;
    }
}
} // namespace

std::string ConvertPcm(const std::string& in, const TWavFormat& from, const TWavFormat& to)
{
    const int inCh = from.channels, outCh = to.channels;
    if (inCh <= 0 || outCh <= 0 || from.sampleRate <= 0 || to.sampleRate <= 0)
        return {};
    const int inBytes = from.BytesPerSample(), outBytes = to.BytesPerSample();
    const std::int64_t inFrames = std::int64_t(in.size()) / (std::int64_t(inCh) * inBytes);
    if (inFrames == 0)
        return {};
    auto frameValue = [&](std::int64_t frame, int ch) {
        const char* base = in.data() + frame * inCh * inBytes;
        if (outCh == 1 && inCh > 1) {
            float sum = 0;
            for (int c = 0; c < inCh; ++c)
                sum += readSample(base + c * inBytes, from.sample);
            return sum / float(inCh);
        }
        // Going from six channels to two keeps the first two and drops the others.
        const int src = inCh == 1 ? 0 : std::min(ch, inCh - 1);
        return readSample(base + src * inBytes, from.sample);
    };
    const double ratio = double(from.sampleRate) / to.sampleRate;
    const std::int64_t outFrames = std::max<std::int64_t>(1, std::int64_t(double(inFrames) / ratio));
    std::string out(std::size_t(outFrames * outCh * outBytes), '\0');
    for (std::int64_t f = 0; f < outFrames; ++f) {
        const double pos = double(f) * ratio;
        const std::int64_t i0 = std::min<std::int64_t>(std::int64_t(pos), inFrames - 1);
        // Past the end the last input frame is held. From 22050 to 44100 Hz three frames become
        // six: frame 3 lies at 1.5 and blends frames 1 and 2 equally, frame 5 at 2.5 has only
        // frame 2.
        const std::int64_t i1 = std::min<std::int64_t>(i0 + 1, inFrames - 1);
        const float t = float(pos - double(i0));
        for (int c = 0; c < outCh; ++c) {
            const float v = frameValue(i0, c) * (1.0f - t) + frameValue(i1, c) * t;
            writeSample(out.data() + (f * outCh + c) * outBytes, to.sample, v);
        }
    }
    return out;
}
