// The door screen's list of names ("user.lst") comes from the data folder,
// where anyone may have edited it. Its lines pass the same steps as in the
// door screen: split at line feeds (a carriage return before one is dropped),
// Windows-1252 to UTF-8, trimming, the file-name check. A line that passes
// becomes part of file names, so it must be safe there and must survive being
// written back and read again unchanged.
#include "core/Win1252.h"
#include "users/UserName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kKeyCount = 4;

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The names on the four keys; empty for a free key.
std::array<std::string, kKeyCount> readKeys(const std::string& bytes)
{
    std::array<std::string, kKeyCount> keys;
    std::vector<std::string> lines = splitLines(bytes);
    for (int k = 0; k < kKeyCount && k < static_cast<int>(lines.size()); ++k) {
        std::string name = TrimName(Cp1252ToUtf8(lines[k]));
        if (!name.empty() && IsUsableUserName(name))
            keys[k] = name;
    }
    return keys;
}

std::string writeKeys(const std::array<std::string, kKeyCount>& keys)
{
    std::string text;
    for (const std::string& name : keys)
        text += Utf8ToCp1252Lossy(TrimName(name)) + "\r\n";
    return text;
}

void checkSafeName(const std::string& name)
{
    check(name.size() <= kMaxUserNameBytes);
    check(TrimName(name) == name);
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        check(c >= 0x20 && c != 0x7F);
        check(std::string_view("\\/:*?\"<>|").find(ch) == std::string_view::npos);
    }
    check(name.find_first_not_of('.') != std::string::npos);
    // Stored in Windows-1252 and read back, the name is the same name.
    auto cp = Utf8ToCp1252(name);
    check(cp.has_value());
    check(Cp1252ToUtf8(*cp) == name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::array<std::string, kKeyCount> keys = readKeys(bytes);
    for (const std::string& name : keys)
        if (!name.empty())
            checkSafeName(name);
    // Saving the keys and reading the file again shows the same keys, and
    // saving those gives the same bytes.
    std::string saved = writeKeys(keys);
    check(readKeys(saved) == keys);
    check(writeKeys(readKeys(saved)) == saved);
    return 0;
}
