/*
 * Reads text values and key presence from the HKEY_LOCAL_MACHINE part of the registry and asks the
 * shell for one folder. Callers pass and get UTF-8, while the Windows calls take UTF-16, so text
 * goes through widen on the way in and narrow on the way out. Key holds an opened registry key for
 * the length of one call. Without _WIN32 the same functions report that nothing was found.
 */
#include "platform/native/WindowsStore.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>

#include <vector>

namespace {
std::wstring widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // The first call only measures and the second fills a string of exactly that size. The length
    // is passed explicitly, so no terminating zero is counted.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const wchar_t* text, std::size_t length)
{
    if (length == 0)
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
    return out;
}

class Key {
public:
    explicit Key(const std::string& subKey)
    {
        // A key that can't be opened leaves key_ null, which get() hands on and the destructor
        // skips.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(subKey).c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};
} // namespace

namespace win {

bool LocalMachineKeyExists(const std::string& subKey)
{
    return Key(subKey).get() != nullptr;
}

std::optional<std::string> ReadLocalMachineString(const std::string& subKey, const std::string& name)
{
    Key key(subKey);
    if (!key.get())
        return std::nullopt;
    std::wstring valueName = widen(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // Without a buffer the query yields only the type and the size in bytes, which decide whether
    // and how much to read.
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    // One spare character also covers an odd byte count, which the division rounds down. "AB"
    // stored with its zero has 6 bytes: the buffer gets 4 characters, length starts at 3 and is
    // trimmed to 2.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::size_t length = size / sizeof(wchar_t);
    // The stored text may or may not end in a terminating zero.
    while (length > 0 && buffer[length - 1] == L'\0')
        --length;
    return narrow(buffer.data(), length);
}

std::string CommonDocumentsFolder()
{
    wchar_t path[MAX_PATH] = {};
    // Only S_OK counts; S_FALSE, the answer for a folder that doesn't exist, gives an empty text
    // too.
    if (SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    return narrow(path, wcslen(path));
}

} // namespace win

#else

// Other systems have no registry; the Qt settings store serves them.
namespace win {
bool LocalMachineKeyExists(const std::string&)
{
    return false;
}
std::optional<std::string> ReadLocalMachineString(const std::string&, const std::string&)
{
    return std::nullopt;
}
std::string CommonDocumentsFolder()
{
    return {};
}
} // namespace win

#endif
