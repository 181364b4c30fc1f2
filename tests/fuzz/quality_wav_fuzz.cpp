// The media player's WAV decoder gets the bytes of any file named like one
// of the installation's sounds. Whatever it accepts must describe itself
// consistently: a format a sink can open and whole sample frames.
#include "platform/media/AudioPlayer.h"

#include <cstddef>
#include <cstdint>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QAudioFormat format;
    QByteArray pcm;
    std::string reason;
    if (!TAudioPlayer::DecodeWav(bytes, format, pcm, &reason)) {
        check(!reason.empty());
        return 0;
    }
    check(format.isValid());
    check(format.channelCount() >= 1 && format.channelCount() <= 8);
    check(format.bytesPerFrame() > 0);
    check(pcm.size() % format.bytesPerFrame() == 0);
    // Never more sample bytes than the file had, but for 24-bit samples
    // that widen to 32 bits.
    check(pcm.size() <= static_cast<qsizetype>(size) * 4 / 3 + 4);
    return 0;
}
