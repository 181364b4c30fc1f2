#pragma once
// Unsigned little-endian numbers at any address of a byte buffer, as the
// sound files store them.
#include <cstdint>

inline std::uint16_t ReadLe16(const char* p)
{
    return std::uint16_t(std::uint8_t(p[0]) | (std::uint8_t(p[1]) << 8));
}

inline std::uint32_t ReadLe32(const char* p)
{
    return std::uint32_t(std::uint8_t(p[0])) | (std::uint32_t(std::uint8_t(p[1])) << 8) |
           (std::uint32_t(std::uint8_t(p[2])) << 16) | (std::uint32_t(std::uint8_t(p[3])) << 24);
}
