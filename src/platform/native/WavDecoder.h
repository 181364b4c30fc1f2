#pragma once
// Reads the sound files of the installation: RIFF/WAVE with PCM samples of
// 8, 16, 24 or 32 bits or 32-bit float. Every byte comes from a file anyone
// may have replaced, so the reader trusts no length in it. Without Qt, so
// that it can be checked on its own.
#include <cstddef>
#include <string>

struct TWavFormat {
    // The sample types a decoded file has; 24-bit samples are widened.
    enum Sample { UInt8, Int16, Int32, Float };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Int16;

    int BytesPerSample() const { return sample == UInt8 ? 1 : sample == Int16 ? 2 : 4; }
    int BytesPerFrame() const { return channels * BytesPerSample(); }
};

// Decodes the file's bytes into its format and its samples (little-endian,
// interleaved, whole frames only; 24-bit samples become 32-bit ones with the
// low byte zero). A data chunk whose length runs past the end of the file
// keeps the frames that are there. False with a German reason otherwise
// (it reads inside parentheses after "keine abspielbare WAV-Datei ist").
bool DecodeWav(const char* bytes, std::size_t size, TWavFormat& format, std::string& pcm,
               std::string* reason = nullptr);
