/*
 * Reads a WAV file held in memory and yields its samples with their format. DecodeWav walks the
 * chunks to find the first format and data blocks, then checks the format, and only then writes to
 * format and pcm, so a failed call leaves both as they were. Samples are copied as stored, except
 * 24-bit ones, which are widened.
 */
#include "platform/native/WavDecoder.h"

#include "platform/native/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool DecodeWav(const char* d, std::size_t byteCount, TWavFormat& format, std::string& pcm, std::string* reason)
{
    auto fail = [&](const char* why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Positions are signed 64-bit: a chunk length of up to 4 GiB added to a
    // position cannot wrap.
    const std::int64_t size = std::int64_t(byteCount);
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fail("kein RIFF/WAVE-Kopf");

    std::int64_t fmtPos = -1, fmtLen = 0, dataPos = -1, dataLen = 0;
    std::int64_t pos = 12;
    while (pos + 8 <= size) {
        const char* id = d + pos;
        const std::int64_t len = ReadLe32(d + pos + 4);
        const std::int64_t body = pos + 8;
        const std::int64_t avail = std::min(len, size - body);
        if (std::memcmp(id, "fmt ", 4) == 0 && fmtPos < 0) {
            fmtPos = body;
            fmtLen = avail;
        } else if (std::memcmp(id, "data", 4) == 0 && dataPos < 0) {
            // Writers often leave a wrong length here; take what is there.
            dataPos = body;
            dataLen = avail;
        }
        // Chunks are padded to even length: a body at 20 with length 5 puts the next chunk at 26.
        // The stated length counts here, not the shortened one, so a chunk running past the end
        // also ends the walk.
        pos = body + len + (len & 1);
    }
    if (fmtPos < 0 || fmtLen < 16)
        return fail("kein Formatblock");
    if (dataPos < 0)
        return fail("kein Datenblock");

    const char* f = d + fmtPos;
    int tag = ReadLe16(f);
    const int channels = ReadLe16(f + 2);
    const std::uint32_t rate = ReadLe32(f + 4);
    const int blockAlign = ReadLe16(f + 12);
    const int bits = ReadLe16(f + 14);
    // The extensible format names its real coding in the sub-format, which only the longer block
    // holds.
    if (tag == 0xFFFE) {
        if (fmtLen < 40)
            return fail("unvollständiger Formatblock");
        tag = ReadLe16(f + 24); // first bytes of the sub-format GUID
    }
    if (tag != 1 && tag != 3)
        return fail("kein PCM-Format");
    if (channels < 1 || channels > 8)
        return fail("ungültige Kanalzahl");
    if (rate < 1000 || rate > 384000)
        return fail("ungültige Abtastrate");
    if (!(tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(tag == 3 && bits == 32))
        return fail("nicht unterstützte Abtastbreite");
    const int inBytes = bits / 8;
    // Also makes blockAlign at least 1, so the division below cannot be by zero.
    if (blockAlign != channels * inBytes)
        return fail("ungültige Blockgröße");

    // Rounds down to whole frames: 10 bytes in frames of 4 give 2. An empty data block succeeds
    // with no samples.
    const std::int64_t frames = dataLen / blockAlign;
    const char* src = d + dataPos;
    format = TWavFormat();
    format.sampleRate = int(rate);
    format.channels = channels;
    if (bits == 24) {
        // 24-bit samples widen to 32 bits, the low byte zero.
        format.sample = TWavFormat::Int32;
        const std::int64_t samples = frames * channels;
        // The three bytes go to offsets 1 to 3 of each four, so the sign bit ends on top and full
        // scale stays full scale: 0x800000 becomes 0x80000000.
        pcm.assign(std::size_t(samples * 4), '\0');
        for (std::int64_t i = 0; i < samples; ++i)
            std::memcpy(pcm.data() + i * 4 + 1, src + i * 3, 3);
        return true;
    }
    format.sample = tag == 3 ? TWavFormat::Float
                  : bits == 8 ? TWavFormat::UInt8
                  : bits == 16 ? TWavFormat::Int16
                               : TWavFormat::Int32;
    pcm.assign(src, std::size_t(frames * blockAlign));
    return true;
}
