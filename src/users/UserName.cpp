/*
 * Decides which names can serve as part of a file name. IsUsableUserName does not trim, so callers
 * pass the result of TrimName, as ParseUserList does. Both work on UTF-8 bytes, and the length
 * limit counts bytes too.
 */
#include "users/UserName.h"

#include "core/Win1252.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
bool isTrimmed(unsigned char c)
{
    // Needs the unsigned value: as negative chars, the bytes of an umlaut would count as blanks
    // and be cut off.
    return c <= ' ';
}

std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Windows refuses these as file names, with or without an extension.
bool isDeviceName(std::string_view name)
{
    static const std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    // Only the part before the first dot counts, so "nul.txt" is refused while "COM10" passes with
    // its five characters.
    std::string upper = upperAscii(name.substr(0, name.find('.')));
    if (std::find(plain.begin(), plain.end(), upper) != plain.end())
        return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}
} // namespace

std::string TrimName(std::string_view name)
{
    std::size_t begin = 0, end = name.size();
    while (begin < end && isTrimmed(static_cast<unsigned char>(name[begin])))
        ++begin;
    while (end > begin && isTrimmed(static_cast<unsigned char>(name[end - 1])))
        --end;
    return std::string(name.substr(begin, end - begin));
}

bool IsUsableUserName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxUserNameBytes || name == kNoUserMarker)
        return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes of multi-byte characters are 0x80 or higher, so none can be mistaken for one of
        // these.
        if (c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
            return false;
    }
    // Names such as "." and ".." mean folders.
    if (name.find_first_not_of('.') == std::string_view::npos)
        return false;
    // C1 controls (U+0080..U+009F) are the UTF-8 pairs C2 80 .. C2 9F.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        auto lead = static_cast<unsigned char>(name[i]);
        auto next = static_cast<unsigned char>(name[i + 1]);
        if (lead == 0xC2 && next >= 0x80 && next <= 0x9F)
            return false;
    }
    if (!Utf8ToCp1252(name))
        return false;
    return !isDeviceName(name);
}
