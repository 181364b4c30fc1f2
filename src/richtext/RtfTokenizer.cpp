/*
 * Cuts RTF bytes into tokens, one for each call of Next. Next deals with braces and plain text
 * itself and leaves what follows a backslash to controlAfterBackslash; both move pos_ forward past
 * what they used. Names and text in a token are views into the input, so the input must outlive
 * them.
 */
#include "richtext/RtfTokenizer.h"

#include <algorithm>
#include <cstdint>

namespace {
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

RtfToken RtfTokenizer::Next()
{
    RtfToken t;
    // Line ends in the source carry no meaning.
    while (pos_ < in_.size() && (in_[pos_] == '\r' || in_[pos_] == '\n'))
        ++pos_;
    if (pos_ >= in_.size())
        return t;
    char c = in_[pos_];
    if (c == '{') {
        ++pos_;
        t.kind = RtfToken::GroupOpen;
        return t;
    }
    if (c == '}') {
        ++pos_;
        t.kind = RtfToken::GroupClose;
        return t;
    }
    if (c == '\\') {
        ++pos_;
        return controlAfterBackslash();
    }
    std::size_t start = pos_;
    // A line end also stops the text, so one sentence over two source lines comes as two tokens.
    while (pos_ < in_.size()) {
        char d = in_[pos_];
        if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
            break;
        ++pos_;
    }
    t.kind = RtfToken::Text;
    t.text = in_.substr(start, pos_ - start);
    return t;
}

RtfToken RtfTokenizer::controlAfterBackslash()
{
    RtfToken t;
    if (pos_ >= in_.size())
        return t;  // a lone backslash at the very end
    char c = in_[pos_];
    if (isLetter(c)) {
        std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        t.kind = RtfToken::ControlWord;
        // The whole word is consumed but only its first letters are kept, which bounds the cost of
        // a lookup.
        t.name = in_.substr(start, std::min(pos_ - start, kMaxWordLength));
        bool negative = false;
        // A hyphen counts as a sign only before a digit: \li-360 has the parameter -360, while in
        // \par-x the "-x" stays text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < in_.size() && isDigit(in_[pos_])) {
            std::int64_t value = 0;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                // Clamped at each digit, so the next step reaches at most about ten times
                // kMaxParam, which fits 64 bits.
                value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), kMaxParam);
                ++pos_;
            }
            t.hasParam = true;
            t.param = static_cast<int>(negative ? -value : value);
        }
        // One space belongs to the word as its end mark; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        if (t.name == "bin" && t.hasParam) {
            // Raw bytes follow; they may contain braces and backslashes.
            std::size_t n = std::min<std::size_t>(t.param > 0 ? static_cast<std::size_t>(t.param) : 0,
                                                  in_.size() - pos_);
            t.kind = RtfToken::Binary;
            t.text = in_.substr(pos_, n);
            pos_ += n;
        }
        return t;
    }
    if (c == '\'') {
        ++pos_;
        if (pos_ + 2 <= in_.size()) {
            int hi = hexValue(in_[pos_]);
            int lo = hexValue(in_[pos_ + 1]);
            if (hi >= 0 && lo >= 0) {
                // Moves on only when both digits are good: \'e4 gives 14 * 16 + 4 = 228.
                pos_ += 2;
                t.kind = RtfToken::HexByte;
                t.byte = static_cast<std::uint8_t>(hi * 16 + lo);
                return t;
            }
        }
        // A broken escape stands for nothing; the bytes after it are read
        // as they are.
        t.kind = RtfToken::ControlSymbol;
        t.symbol = 0;
        return t;
    }
    // For CR LF only the CR is taken here. Next skips the LF as a line end, so the pair makes one
    // paragraph mark.
    ++pos_;
    t.kind = RtfToken::ControlSymbol;
    // A backslash before a line end is a paragraph mark.
    t.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return t;
}
