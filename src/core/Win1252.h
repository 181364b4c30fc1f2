#pragma once
// Windows-1252 at the file boundary; UTF-8 everywhere inside.
#include <optional>
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view bytes);
// Empty optional when a character has no Windows-1252 form (or the input is
// not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
// As above, but unrepresentable characters become '?'.
std::string Utf8ToCp1252Lossy(std::string_view utf8);
