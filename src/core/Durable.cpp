/*
 * Adds a folder sync to the basic write, append and remove operations, and clears away temporary
 * files of interrupted atomic writes. The writing calls run the file operation first and sync the
 * folder only if it succeeded, because the sync is what puts the new or removed name on disk.
 */
#include "core/Durable.h"

#include "core/Paths.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// Must stay the same as the ending WriteFileAtomic gives its temporary file, or leftovers are no
// longer found.
const char* const kAtomicTempSuffix = ".tmp";

bool SyncFolder(const std::string& dir)
{
#ifdef _WIN32
    // NTFS commits folder entries through its own journal.
    (void)dir;
    return true;
#else
    // FolderOf gives "" for a bare name, which means the current folder here.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

std::string FolderOf(const std::string& path)
{
    // "data/a.txt" gives "data/"; either kind of separator ends the folder part.
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool WriteFileDurably(const std::string& path, const std::string& bytes, std::string* error)
{
    return WriteFileAtomic(path, bytes, error) && SyncFolder(FolderOf(path));
}

bool AppendDurably(const std::string& path, const std::string& bytes, std::string* error)
{
    return AppendToFile(path, bytes, error) && SyncFolder(FolderOf(path));
}

bool RemoveDurably(const std::string& path)
{
    // Removing a missing file sets no error, so that case still goes on to the sync.
    std::error_code ec;
    fs::remove(fs::path(path), ec);
    if (ec)
        return false;
    return SyncFolder(FolderOf(path));
}

int RemoveAtomicWriteLeftovers(const std::string& dir, int minAgeSeconds,
                               const std::function<bool(const std::string& target)>& wanted)
{
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir.empty() ? "." : dir), ec);
    if (ec)
        return 0;
    const std::string suffix = kAtomicTempSuffix;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        // Only regular files, never what a link points to.
        if (name.size() <= suffix.size() || !name.ends_with(suffix) || !entry.is_regular_file(ec) ||
            entry.is_symlink(ec))
            continue;
        // For "a.dat.tmp" the caller is asked about "a.dat".
        if (wanted && !wanted(name.substr(0, name.size() - suffix.size())))
            continue;
        if (minAgeSeconds > 0) {
            auto written = entry.last_write_time(ec);
            // With 120 seconds, a file written 90 seconds ago stays and one of 150 seconds goes.
            // One whose time is unreadable or in the future stays.
            if (ec || now - written < std::chrono::seconds(minAgeSeconds))
                continue;
        }
        if (fs::remove(entry.path(), ec))
            ++removed;
    }
    if (removed > 0)
        SyncFolder(dir);
    return removed;
}
