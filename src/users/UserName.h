#pragma once
// A detective's name becomes part of the names of its files and is stored in
// Windows-1252, so only names that can be both are accepted.
#include <string>
#include <string_view>

// Without leading and trailing blanks and control characters.
std::string TrimName(std::string_view name);

// The longest name whose longest file name ("<name>TS_05_03.dat") still
// fits the 255 bytes that file systems allow for a name.
constexpr std::size_t kMaxUserNameBytes = 243;

// The name the store holds while no detective is logged in.
constexpr std::string_view kNoUserMarker = "-";

// False for an empty name, one with \ / : * ? " < > | or a control
// character, one of dots only, a name Windows reserves for devices (CON,
// NUL, COM1, ...), one that Windows-1252 cannot hold, and one too long for
// its file names, and the name that marks "nobody logged in".
bool IsUsableUserName(std::string_view name);
