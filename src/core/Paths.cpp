/*
 * Builds, tests and searches file and directory paths on top of std::filesystem. The existence
 * tests pass an error_code, so a query that fails reads as not there. FindFileNoCase returns a
 * path even when nothing matches, which is why FileExistsNoCase tests that result again.
 */
#include "core/Paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool equalsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded; the bytes of an umlaut must match exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}
} // namespace

std::string WithTrailingBackslash(const std::string& s)
{
    if (s.empty() || s.back() == PathSep)
        return s;
    return s + PathSep;
}

bool MakeDirectoryPath(const std::string& path, std::string* error)
{
    if (path.empty()) {
        setError(error, "Das Verzeichnis kann nicht erstellt werden");
        return false;
    }
    std::string p = path;
    if (p.back() == PathSep)
        p.pop_back();
    if (p.size() < 3)
        return true;
    // Keeps create_directories from throwing on a refusal. The value is not read, so true does not
    // prove that the directory exists.
    std::error_code ec;
    fs::create_directories(fs::path(p), ec);
    return true;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

std::string FindFileNoCase(const std::string& dir, const std::string& name)
{
    std::string exact = WithTrailingBackslash(dir) + name;
    if (FileExists(exact))
        return exact;
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir.empty() ? "." : dir), ec);
    if (!ec) {
        for (const auto& entry : it) {
            std::string candidate = entry.path().filename().string();
            // A directory of the same name is passed over. The entry's own spelling is returned,
            // as a case-sensitive file system opens only that.
            if (equalsNoCase(candidate, name) && entry.is_regular_file(ec))
                return WithTrailingBackslash(dir) + candidate;
        }
    }
    return exact;
}

bool FileExistsNoCase(const std::string& dir, const std::string& name)
{
    return FileExists(FindFileNoCase(dir, name));
}

std::string BareFileName(const std::string& path)
{
    // A path that ends in a separator gives an empty name.
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
