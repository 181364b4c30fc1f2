#pragma once
// Splits RTF bytes into groups, control words, control symbols, hex escapes
// and plain text. Every call consumes at least one byte, so a whole input is
// tokenized in linear time; numeric parameters are clamped, never overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct RtfToken {
    enum Kind {
        End,
        GroupOpen,
        GroupClose,
        ControlWord,    // name, hasParam, param
        ControlSymbol,  // symbol: the character after the backslash
        HexByte,        // byte: the value of \'hh
        Text,           // text: raw bytes without braces, backslashes, CR or LF
        Binary,         // text: the bytes of \binN
    };
    Kind kind = End;
    std::string_view name;
    bool hasParam = false;
    int param = 0;
    char symbol = 0;
    std::uint8_t byte = 0;
    std::string_view text;
};

class RtfTokenizer {
public:
    // Parameters are clamped to this magnitude.
    static constexpr int kMaxParam = 1'000'000'000;
    // Letters of a control word beyond this are consumed but not kept.
    static constexpr std::size_t kMaxWordLength = 32;

    explicit RtfTokenizer(std::string_view input) : in_(input) {}

    RtfToken Next();
    std::size_t Position() const { return pos_; }

private:
    RtfToken controlAfterBackslash();
    std::string_view in_;
    std::size_t pos_ = 0;
};
