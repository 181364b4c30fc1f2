#pragma once
// Reading and writing files of the outside world: the data folder, the
// installation and the export target. Nothing here throws; a link is never
// followed, only regular files are read or written (a directory, a pipe or a
// device in a file's place is refused before a byte moves), reads are capped,
// and every failure comes back as a German sentence for the user.
#include <cstdint>
#include <string>
#include <system_error>

// Enough for every file the program keeps; a file beyond it is refused
// rather than read into memory.
constexpr std::uint64_t kDefaultReadLimit = 64ull * 1024 * 1024;

// What a path names, without following a link in its last component.
enum class PathKind { Missing, Regular, Directory, Link, Other };
PathKind InspectPath(const std::string& path);

// The German text of a system error number ("Der Datenträger ist voll", ...).
std::string SystemErrorText(int errnum);
std::string SystemErrorText(const std::error_code& ec);
// The reason a path that is not a regular file cannot be used as one, or
// empty when it is one.
std::string NotARegularFileText(PathKind kind);

// True when path lies in folder itself (not in a subfolder), compared after
// resolving the folder; a link in the last component does not count as
// leading elsewhere, the writers refuse it anyway.
bool IsDirectlyInFolder(const std::string& path, const std::string& folder);
// True when a and b name the same existing file (links followed).
bool IsSameFile(const std::string& a, const std::string& b);

// The whole regular file, at most limit bytes (a longer one is refused). The
// error names the file and the reason.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                   std::uint64_t limit = kDefaultReadLimit);

// ReadWholeFile, also refusing a file that has a second name (a hard link),
// for files whose bytes are taken as one detective's.
bool ReadSoleFile(const std::string& path, std::string& out, std::string* error = nullptr,
                  std::uint64_t limit = kDefaultReadLimit);

// Creates a file that must not exist yet and writes bytes into it: the one
// step that decides between two programs which of them made it. A link in the
// file's place counts as an existing file.
enum class CreateResult { Created, Exists, Failed };
CreateResult CreateNewFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// What kind of trouble an error text of this layer names, and what the user
// can do about it, in German.
enum class FileFault { Full, ReadOnly, Gone, Shape, TooManyFiles, Other };
FileFault ClassifyFileError(const std::string& text);
std::string RemedyText(FileFault fault);

// Replaces the file by bytes: a temporary file in the same folder is written,
// flushed to disk and renamed over the target, and the folder is flushed
// after the rename, so the target is always either the old or the new whole
// file. A target that exists but is no regular file is left alone.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Appends bytes to an existing or new regular file and flushes it to disk.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Removes a regular file or a link (never what a link points to). A missing
// file counts as removed.
bool RemoveFile(const std::string& path, std::string* error = nullptr);

// One open regular file, for writers that need more than one call: the
// monthly record files (append, cut back a broken tail) and the export.
class RegularFile {
public:
    enum class Mode {
        Append,   // existing or new file, writes go to its end
        Truncate, // existing or new file, emptied first
        Update,   // existing or new file, read and written, writes go to its end
    };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool Open(const std::string& path, Mode mode, std::string* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    // Size of the open file, 0 when unknown.
    std::uint64_t Size() const;
    // The whole file (opened with Update); the position stays at its end.
    bool ReadAll(std::string& out, std::string* error = nullptr);
    bool Write(const std::string& bytes, std::string* error = nullptr);
    // Cuts the open file to size bytes.
    bool Truncate(std::uint64_t size, std::string* error = nullptr);
    bool Sync(std::string* error = nullptr);
    bool Close(std::string* error = nullptr);

private:
    int fd_ = -1;
    std::string path_;
};
