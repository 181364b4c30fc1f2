/*
 * Packs numbers and texts into a growing byte string and takes them out of another, low byte first
 * whatever the machine's own order. Wider values are put together from the narrower calls. Each
 * read first asks take() whether enough bytes are left and only then moves on. Nothing in the
 * stream marks a type, so reads must come in the order of the writes.
 */
#include "core/Binary.h"

#include "core/Win1252.h"

#include <bit>
#include <cstring>

void ByteWriter::u8(std::uint8_t v)
{
    buffer_ += static_cast<char>(v);
}

void ByteWriter::u16(std::uint16_t v)
{
    // 0x1234 goes out as 34 12.
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v)
{
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::f64(double v)
{
    auto bits = std::bit_cast<std::uint64_t>(v);
    u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    u32(static_cast<std::uint32_t>(bits >> 32));
}

void ByteWriter::raw(std::string_view bytes)
{
    buffer_.append(bytes.data(), bytes.size());
}

void ByteWriter::nameField(std::string_view utf8)
{
    std::string text = Utf8ToCp1252Lossy(utf8);
    if (text.size() > kNameFieldMaxLength)
        text.resize(kNameFieldMaxLength);
    // Counted after the conversion, since a character of several UTF-8 bytes takes one byte here.
    u8(static_cast<std::uint8_t>(text.size()));
    raw(text);
    buffer_.append(kNameFieldMaxLength - text.size(), '\0');
}

void ByteWriter::shortString(std::string_view cp1252)
{
    std::string_view text = cp1252.substr(0, kNameFieldMaxLength);
    u8(static_cast<std::uint8_t>(text.size()));
    raw(text);
}

bool ByteReader::take(std::size_t n)
{
    // Subtracting avoids an overflow of pos_ + n for a huge n. A failure sticks, so later reads
    // fail even if they would fit.
    if (failed_ || data_.size() - pos_ < n) {
        failed_ = true;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8()
{
    if (!take(1))
        return 0;
    return static_cast<std::uint8_t>(data_[pos_++]);
}

std::uint16_t ByteReader::u16()
{
    if (!take(2))
        return 0;
    std::uint16_t lo = static_cast<std::uint8_t>(data_[pos_]);
    std::uint16_t hi = static_cast<std::uint8_t>(data_[pos_ + 1]);
    pos_ += 2;
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t ByteReader::u32()
{
    // Asking for all four bytes first keeps a short rest from being half consumed.
    if (!take(4))
        return 0;
    std::uint32_t lo = u16();
    std::uint32_t hi = u16();
    return lo | (hi << 16);
}

double ByteReader::f64()
{
    if (!take(8))
        return 0.0;
    std::uint64_t lo = u32();
    std::uint64_t hi = u32();
    return std::bit_cast<double>(lo | (hi << 32));
}

std::string ByteReader::raw(std::size_t n)
{
    if (!take(n))
        return {};
    std::string out(data_.substr(pos_, n));
    pos_ += n;
    return out;
}

std::string ByteReader::nameField()
{
    if (!take(kNameFieldSize))
        return {};
    std::size_t length = static_cast<std::uint8_t>(data_[pos_]);
    std::string text = Cp1252ToUtf8(data_.substr(pos_ + 1, length));
    // Moves over the zero filling too, whatever the length byte said.
    pos_ += kNameFieldSize;
    return text;
}

void ByteReader::skip(std::size_t n)
{
    if (take(n))
        pos_ += n;
}
