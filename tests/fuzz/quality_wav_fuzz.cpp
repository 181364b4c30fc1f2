// The WAV decoder gets the bytes of any file named like one of the
// installation's sounds. Whatever it accepts must describe itself
// consistently: a format an output can open and whole sample frames.
#include "platform/native/WavDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWavFormat format;
    std::string pcm;
    std::string reason;
    if (!DecodeWav(reinterpret_cast<const char*>(data), size, format, pcm, &reason)) {
        check(!reason.empty());
        return 0;
    }
    check(format.sampleRate >= 1000 && format.sampleRate <= 384000);
    check(format.channels >= 1 && format.channels <= 8);
    check(format.BytesPerFrame() > 0);
    check(pcm.size() % std::size_t(format.BytesPerFrame()) == 0);
    // Never more sample bytes than the file had, but for 24-bit samples
    // that widen to 32 bits.
    check(pcm.size() <= size * 4 / 3 + 4);
    return 0;
}
