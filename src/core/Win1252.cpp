/*
 * Converts between Windows-1252 bytes and UTF-8. Both directions share kHigh, read by index when
 * decoding and searched when encoding. Decoding has a code point for every byte; encoding may find
 * no byte, and then Utf8ToCp1252 gives up while the lossy form writes a question mark.
 */
#include "core/Win1252.h"

#include "core/Utf8.h"

#include <cstdint>

namespace {
// Code points of 0x80..0x9F; 0 marks the five unassigned bytes, which map to
// the C1 control of the same number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // U+20AC is found at k = 0 and gives 0x80.
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c && c != 0)
            return 0x80 + k;
    // Unassigned bytes survive a round trip: 0x81 becomes U+0081 and returns as 0x81. U+0080 gives
    // -1, as its byte belongs to U+20AC.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0)
        return static_cast<int>(c);
    return -1;
}
} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        char32_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        utf8::Append(out, c);
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Malformed UTF-8 arrives as U+FFFD, which has no byte, so it fails the whole conversion
        // too.
        const int b = toCp1252(utf8::Next(text, i));
        if (b < 0)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

std::string Utf8ToCp1252Lossy(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const int b = toCp1252(utf8::Next(text, i));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}
