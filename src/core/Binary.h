#pragma once
// Little-endian byte streams without padding, and the 256-byte name field
// (one length byte, up to 255 Windows-1252 characters, zero filled).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kNameFieldSize = 256;
constexpr std::size_t kNameFieldMaxLength = 255;

class ByteWriter {
public:
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f64(double v);
    void raw(std::string_view bytes);
    // Writes a UTF-8 text as a name field; characters without a
    // Windows-1252 form become '?', and the text is cut at 255 bytes.
    void nameField(std::string_view utf8);
    // A length-prefixed string of at most 255 bytes (no padding).
    void shortString(std::string_view cp1252);

    const std::string& bytes() const { return buffer_; }
    std::size_t size() const { return buffer_.size(); }

private:
    std::string buffer_;
};

// Reads from a buffer; every read past the end sets failed() and returns 0 or
// an empty text, so a parser can read on and check once.
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double f64();
    std::string raw(std::size_t n);
    // Returns the text of a name field as UTF-8.
    std::string nameField();
    void skip(std::size_t n);

    bool failed() const { return failed_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    bool take(std::size_t n);
    std::string_view data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};
