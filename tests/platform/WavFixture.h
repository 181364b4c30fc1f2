#pragma once
// Small WAV files made in the test: a sine tone of a given length, written
// byte by byte after the RIFF layout so the reader is checked against the
// format itself, not against a writer of ours.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace wavfixture {

inline void put16(std::string& s, std::uint16_t v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}

inline void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// RIFF header, "fmt " chunk of 16 bytes, "data" chunk.
inline std::string MakeWav(int tag, int channels, int rate, int bits, const std::string& data)
{
    std::string s = "RIFF";
    put32(s, std::uint32_t(4 + 8 + 16 + 8 + data.size()));
    s += "WAVE";
    s += "fmt ";
    put32(s, 16);
    put16(s, std::uint16_t(tag));
    put16(s, std::uint16_t(channels));
    put32(s, std::uint32_t(rate));
    put32(s, std::uint32_t(rate * channels * bits / 8));
    put16(s, std::uint16_t(channels * bits / 8));
    put16(s, std::uint16_t(bits));
    s += "data";
    put32(s, std::uint32_t(data.size()));
    s += data;
    return s;
}

// 16-bit mono sine of ms milliseconds at 22050 Hz.
inline std::string SineWav(int ms, double hz = 440.0, int rate = 22050)
{
    std::string data;
    const double pi = 3.14159265358979323846; // M_PI is POSIX, not in MinGW's strict mode
    int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i)
        put16(data, std::uint16_t(std::int16_t(std::lround(8000.0 * std::sin(2 * pi * hz * i / rate)))));
    return MakeWav(1, 1, rate, 16, data);
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace wavfixture
