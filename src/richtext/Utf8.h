#pragma once
// UTF-8 helpers of the rich-text code.
#include <string>
#include <string_view>

namespace rtf_utf8 {
void Append(std::string& out, char32_t c);
// The code point at i, advancing i; malformed bytes give U+FFFD and advance
// by one.
char32_t Next(std::string_view s, std::size_t& i);
bool IsValid(std::string_view s);
} // namespace rtf_utf8
