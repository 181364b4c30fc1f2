#pragma once
// UTF-8, the coding of every string inside the program.
#include <string>
#include <string_view>

namespace utf8 {
void Append(std::string& out, char32_t c);
// The code point at i, advancing i; malformed bytes (overlong forms and
// surrogates included) give U+FFFD and advance by one.
char32_t Next(std::string_view s, std::size_t& i);
bool IsValid(std::string_view s);
} // namespace utf8
