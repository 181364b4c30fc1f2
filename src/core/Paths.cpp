#include "core/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
bool equalsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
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
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) {
        setError(error, "Die Datei " + path + " kann nicht geöffnet werden.");
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, "Die Datei " + path + " kann nicht gelesen werden.");
        return false;
    }
    return true;
}

namespace {
bool writeAll(std::FILE* f, const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

bool syncFile(std::FILE* f)
{
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}
} // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        setError(error, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(f, bytes) && syncFile(f);
    int savedErrno = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        setError(error, std::strerror(savedErrno ? savedErrno : EIO));
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(fs::path(temp), fs::path(path), ec);
    if (ec) {
        setError(error, ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool AppendToFile(const std::string& path, const std::string& bytes, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        setError(error, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(f, bytes) && syncFile(f);
    int savedErrno = errno;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok)
        setError(error, std::strerror(savedErrno ? savedErrno : EIO));
    return ok;
}
