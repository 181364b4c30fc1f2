// The door screen's list of names ("user.lst") comes from the data folder,
// where anyone may have edited it. A line that passes the reader becomes part
// of file names, so it must be safe there and must survive being written back
// and read again unchanged.
#include "core/Win1252.h"
#include "users/UserList.h"
#include "users/UserName.h"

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
    std::vector<std::string> keys = ParseUserList(bytes, kKeyCount);
    check(keys.size() == static_cast<std::size_t>(kKeyCount));
    for (const std::string& name : keys)
        if (!name.empty())
            checkSafeName(name);
    // Saving the keys and reading the file again shows the same keys, and
    // saving those gives the same bytes.
    std::string saved = FormatUserList(keys);
    check(ParseUserList(saved, kKeyCount) == keys);
    check(FormatUserList(ParseUserList(saved, kKeyCount)) == saved);
    return 0;
}
