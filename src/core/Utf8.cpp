/*
 * Encodes and decodes UTF-8 one code point at a time, with U+FFFD in place of what cannot be
 * coded. Next moves the caller's index forward on each call, so a loop over a string comes to its
 * end. IsValid is such a loop and leaves finding the faults to Next.
 */
#include "core/Utf8.h"

#include <cstdint>

namespace utf8 {

void Append(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E4 becomes C3 A4: the upper bits give 3, the lower six 0x24.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Next(std::string_view s, std::size_t& i)
{
    // The caller must keep i below s.size().
    auto b = static_cast<std::uint8_t>(s[i]);
    int extra;
    char32_t c;
    char32_t min;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // i + extra is the index of the sequence's last byte, so one cut off by the end of the string
    // is refused before it is read.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<std::uint8_t>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    // C0 80 decodes to 0, below the min of 0x80, and is refused as overlong.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

bool IsValid(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t before = i;
        char32_t c = Next(s, i);
        // A U+FFFD really in the text takes three bytes, while the replacement for a fault
        // advances by one.
        if (c == 0xFFFD && !(i - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

} // namespace utf8
