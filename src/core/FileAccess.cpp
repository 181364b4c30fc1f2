/*
 * Reads, writes, creates and removes files while insisting that a path names a regular file, and
 * turns failures into German texts for the user. Opening goes through openRegular, except in
 * CreateNewFile, which needs a name not yet taken. RegularFile wraps the descriptor;
 * WriteFileAtomic and AppendToFile are built on it. The small sys functions hide the differences
 * between Windows and POSIX, so the code above them relies on one convention: a negative result
 * means failure with the reason in errno. ClassifyFileError later recognises the kind of failure
 * from the text alone.
 */
#include "core/FileAccess.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Callers that do not want a reason may pass null.
void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

int errnoOf(const std::error_code& ec)
{
    // The generic condition carries the errno value on every platform, also
    // where the system category holds the platform's own error numbers.
    int value = ec.default_error_condition().value();
    // A failure without a usable number must not turn into 0, which would read as no error.
    return value ? value : EIO;
}

#ifdef _WIN32
using StatBuf = struct _stat64;
int statFd(int fd, StatBuf* st)
{
    return _fstat64(fd, st);
}
bool isRegular(const StatBuf& st)
{
    return (st.st_mode & _S_IFMT) == _S_IFREG;
}
bool isDirectory(const StatBuf& st)
{
    return (st.st_mode & _S_IFMT) == _S_IFDIR;
}
int sysWrite(int fd, const char* p, std::size_t n)
{
    return _write(fd, p, static_cast<unsigned>(n));
}
int sysRead(int fd, char* p, std::size_t n)
{
    return _read(fd, p, static_cast<unsigned>(n));
}
int sysClose(int fd)
{
    return _close(fd);
}
int sysSync(int fd)
{
    return _commit(fd);
}
int sysTruncate(int fd, std::uint64_t size)
{
    // _chsize_s returns an error number instead of -1; this maps it to the convention of
    // ftruncate.
    return _chsize_s(fd, static_cast<__int64>(size)) == 0 ? 0 : -1;
}
long long sysSeekEnd(int fd)
{
    return _lseeki64(fd, 0, SEEK_END);
}
bool hasOtherNames(const StatBuf&)
{
    return false;
}
#else
using StatBuf = struct stat;
int statFd(int fd, StatBuf* st)
{
    return ::fstat(fd, st);
}
bool isRegular(const StatBuf& st)
{
    return S_ISREG(st.st_mode);
}
bool isDirectory(const StatBuf& st)
{
    return S_ISDIR(st.st_mode);
}
ssize_t sysWrite(int fd, const char* p, std::size_t n)
{
    return ::write(fd, p, n);
}
ssize_t sysRead(int fd, char* p, std::size_t n)
{
    return ::read(fd, p, n);
}
int sysClose(int fd)
{
    return ::close(fd);
}
int sysSync(int fd)
{
    return ::fsync(fd);
}
int sysTruncate(int fd, std::uint64_t size)
{
    return ::ftruncate(fd, static_cast<off_t>(size));
}
long long sysSeekEnd(int fd)
{
    return ::lseek(fd, 0, SEEK_END);
}
// A second hard link makes a write reach a file under another name, perhaps
// in another folder.
bool hasOtherNames(const StatBuf& st)
{
    return st.st_nlink > 1;
}
#endif

// Judges an open descriptor, so unlike InspectPath it does not answer Link or Missing.
PathKind kindOfStat(const StatBuf& st)
{
    if (isRegular(st))
        return PathKind::Regular;
    if (isDirectory(st))
        return PathKind::Directory;
    return PathKind::Other;
}

// Read is the one access for which openRegular accepts a file with a second name, unless soleName
// is set.
enum class Access { Read, Write, ReadWrite };

// Opens a regular file without following a link and without blocking on a
// pipe; anything that is not a regular file is closed again unread.
int openRegular(const std::string& path, Access access, bool create, std::string* error, bool soleName = false)
{
    if (path.empty()) {
        setError(error, SystemErrorText(ENOENT));
        return -1;
    }
    // A first look at the path gives a clear reason early and keeps devices and pipes from being
    // opened at all. A missing file passes only if it may be created.
    PathKind before = InspectPath(path);
    if (before != PathKind::Regular && !(before == PathKind::Missing && create)) {
        setError(error, before == PathKind::Missing ? SystemErrorText(ENOENT) : NotARegularFileText(before));
        return -1;
    }
#ifdef _WIN32
    // Binary mode keeps line ends and other bytes as they are; _O_NOINHERIT keeps child processes
    // from holding the file open.
    int flags = _O_BINARY | _O_NOINHERIT |
                (access == Access::Read    ? _O_RDONLY
                 : access == Access::Write ? _O_WRONLY
                                           : _O_RDWR);
    if (create)
        flags |= _O_CREAT;
    int fd = _wopen(fs::path(path).c_str(), flags, _S_IREAD | _S_IWRITE);
#else
    // O_NOFOLLOW makes the open fail on a link put there since the first look, and O_NONBLOCK
    // keeps a pipe from stalling the program. O_CLOEXEC keeps the descriptor out of programs
    // started later.
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                (access == Access::Read    ? O_RDONLY
                 : access == Access::Write ? O_WRONLY
                                           : O_RDWR);
    if (create)
        flags |= O_CREAT;
    int fd = ::open(path.c_str(), flags, 0666);
#endif
    if (fd < 0) {
        int e = errno;
        // O_NOFOLLOW reports a link at the end of the path as ELOOP. ENXIO comes for instance from
        // a pipe without a reader, EISDIR from a folder opened for writing, so the path is
        // inspected again to name what is there.
        if (e == ELOOP)
            setError(error, NotARegularFileText(PathKind::Link));
        else if (e == ENXIO || e == EISDIR)
            setError(error, NotARegularFileText(InspectPath(path)));
        else
            setError(error, SystemErrorText(e));
        return -1;
    }
    StatBuf st{};
    if (statFd(fd, &st) != 0) {
        // Saved first, since closing may overwrite errno.
        int e = errno;
        sysClose(fd);
        setError(error, SystemErrorText(e));
        return -1;
    }
    // The path may have changed since InspectPath looked, so the decision rests on the descriptor,
    // which stays with the file that was opened. Nothing has been read or emptied yet, so a
    // refused file keeps its content.
    if (!isRegular(st) || ((access != Access::Read || soleName) && hasOtherNames(st))) {
        sysClose(fd);
        if (isRegular(st))
            setError(error, "Die Datei ist auch unter einem anderen Namen gespeichert");
        else
            setError(error, NotARegularFileText(kindOfStat(st)));
        return -1;
    }
#ifndef _WIN32
    // Regular files never block; later reads and writes need no special care.
    int fl = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK was needed for the open alone. If the flags cannot be read, they stay as they
    // are.
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
#endif
    // The caller owns the descriptor and must close it.
    return fd;
}

// One write may take less than asked for: if 6 of 10 bytes go out, the next round offers the last
// 4. On failure the bytes already written stay in the file, and the callers decide what becomes of
// it.
bool writeAll(int fd, const std::string& bytes, std::string* error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto n = sysWrite(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; the same part is offered again.
            if (errno == EINTR)
                continue;
            setError(error, SystemErrorText(errno));
            return false;
        }
        // No progress and no error would loop forever, so it counts as a full disk.
        if (n == 0) {
            setError(error, SystemErrorText(ENOSPC));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// After a rename the new name is only durable once the folder is on disk too.
bool syncFolderOf(const std::string& path)
{
#ifdef _WIN32
    (void)path;
    return true;
#else
    // A bare file name has no parent path; its folder is the current one.
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    ::close(fd);
    return ok;
#endif
}

} // namespace

// Looks at the name itself and does not follow a link. An empty path counts as Missing, and so
// does one whose status cannot be read; a caller that goes on to open or create the file then
// learns the real reason from that call.
PathKind InspectPath(const std::string& path)
{
    if (path.empty())
        return PathKind::Missing;
    std::error_code ec;
    fs::file_status st = fs::symlink_status(fs::path(path), ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::none)
        return PathKind::Missing;
    if (st.type() == fs::file_type::symlink)
        return PathKind::Link;
#ifdef _WIN32
    // Junctions and other reparse points are not all reported as symlinks, yet they too can lead
    // elsewhere, so they count as links.
    DWORD attributes = GetFileAttributesW(fs::path(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return PathKind::Link;
#endif
    if (st.type() == fs::file_type::regular)
        return PathKind::Regular;
    if (st.type() == fs::file_type::directory)
        return PathKind::Directory;
    return PathKind::Other;
}

// The texts have no full stop because callers set them into longer sentences. ClassifyFileError
// searches for these same words, so two causes that must be told apart need different texts, and
// neither text may contain the other.
std::string SystemErrorText(int errnum)
{
    switch (errnum) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Der Datenträger ist voll";
    case EFBIG:
        return "Die Datei ist zu groß";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case EROFS:
        return "Schreibgeschützt";
    case ENOENT:
        return "Die Datei ist nicht vorhanden";
    case ENOTDIR:
        return "Der Ordner ist nicht vorhanden";
    case EISDIR:
        return "Keine Datei, sondern ein Ordner";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case ELOOP:
        return "Keine Datei, sondern eine Verknüpfung";
    case EEXIST:
        return "Die Datei ist bereits vorhanden";
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return "Die Datei wird gerade verwendet";
    case EMFILE:
    case ENFILE:
        return "Zu viele geöffnete Dateien";
    case ENOMEM:
        return "Nicht genügend Arbeitsspeicher";
    case EXDEV:
        return "Die Datei liegt auf einem anderen Datenträger";
    case EINVAL:
        return "Ungültiger Dateiname";
    case ENXIO:
    case ENODEV:
        return "Keine Datei, sondern ein Gerät";
    case EIO:
        return "Ein- oder Ausgabefehler des Datenträgers";
    default:
        // Keeps the number visible for causes without words of their own.
        return "Systemfehler " + std::to_string(errnum);
    }
}

std::string SystemErrorText(const std::error_code& ec)
{
    return SystemErrorText(errnoOf(ec));
}

std::string NotARegularFileText(PathKind kind)
{
    // Without a default label, a compiler can warn when a new PathKind is not handled here.
    switch (kind) {
    case PathKind::Regular:
        return {};
    case PathKind::Missing:
        return SystemErrorText(ENOENT);
    case PathKind::Directory:
        return "Keine Datei, sondern ein Ordner";
    case PathKind::Link:
        return "Keine Datei, sondern eine Verknüpfung";
    case PathKind::Other:
        break;
    }
    return "Keine Datei, sondern ein Gerät oder eine Pipe";
}

// True only for a direct child: with the folder "data", "data/a.txt" and "data/./a.txt" match,
// while "data/sub/a.txt" does not. The parent is resolved, but the last name is not, so a link
// counts as lying where its own name is. The file need not exist.
bool IsDirectlyInFolder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    std::error_code ec1, ec2;
    fs::path parent = fs::path(path).lexically_normal().parent_path();
    // weakly_canonical resolves the part of the path that exists, so a folder reached by a
    // relative path or a link compares equal to its real place.
    fs::path a = fs::weakly_canonical(parent.empty() ? fs::path(".") : parent, ec1);
    fs::path b = fs::weakly_canonical(fs::path(folder), ec2);
    if (ec1 || ec2)
        return false;
    // A trailing separator leaves an empty last element; compare without it.
    if (!a.has_filename())
        a = a.parent_path();
    if (!b.has_filename())
        b = b.parent_path();
    return a == b;
}

// Compares the files behind the names, following links, so two different paths can be the same
// file. If either one is missing, the answer is false.
bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (a.empty() || b.empty() || !fs::exists(fs::path(a), ec) || !fs::exists(fs::path(b), ec))
        return false;
    bool same = fs::equivalent(fs::path(a), fs::path(b), ec);
    return !ec && same;
}

namespace {
bool readAll(int fd, std::string& out, std::string& reason, std::uint64_t limit);

bool readWholeFile(const std::string& path, std::string& out, std::string& reason, std::uint64_t limit, bool soleName)
{
    // With create set to false, a missing file is reported and not made.
    int fd = openRegular(path, Access::Read, false, &reason, soleName);
    if (fd < 0)
        return false;
    bool ok = readAll(fd, out, reason, limit);
    sysClose(fd);
    return ok;
}

// Appends to out and counts what is already in it toward the limit, so callers empty it first.
// Reading starts at the descriptor's current position.
bool readAll(int fd, std::string& out, std::string& reason, std::uint64_t limit)
{
    StatBuf st{};
    // Refuses a file that is plainly too big before reading any of it.
    if (statFd(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > limit) {
        reason = SystemErrorText(EFBIG);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        auto n = sysRead(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reason = SystemErrorText(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // The file may grow while it is read, so the limit is checked for each block too. With a
        // limit of 100, exactly 100 bytes pass and 101 fail.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            reason = SystemErrorText(EFBIG);
            ok = false;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return ok;
}

// Adds the file's name to the reason. On failure out is empty, so a caller cannot take a partly
// read file for a whole one.
bool readNamed(const std::string& path, std::string& out, std::string* error, std::uint64_t limit, bool soleName)
{
    out.clear();
    std::string reason;
    if (readWholeFile(path, out, reason, limit, soleName))
        return true;
    out.clear();
    // Readers show this after their own words, so it names the file.
    if (reason == SystemErrorText(ENOENT))
        setError(error, "Die Datei " + path + " ist nicht vorhanden.");
    else
        setError(error, "Die Datei " + path + " kann nicht gelesen werden: " + reason + ".");
    return false;
}
} // namespace

// Accepts a file that also has another hard link, while ReadSoleFile refuses it.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error, std::uint64_t limit)
{
    return readNamed(path, out, error, limit, false);
}

bool ReadSoleFile(const std::string& path, std::string& out, std::string* error, std::uint64_t limit)
{
    return readNamed(path, out, error, limit, true);
}

// Creates the file only if the name is free. Exists is an answer of its own and leaves error
// untouched, so a caller can go on to try another name.
CreateResult CreateNewFile(const std::string& path, const std::string& bytes, std::string* error)
{
    if (path.empty()) {
        setError(error, SystemErrorText(ENOENT));
        return CreateResult::Failed;
    }
#ifdef _WIN32
    int fd =
        _wopen(fs::path(path).c_str(), _O_BINARY | _O_NOINHERIT | _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes the test and the creation one step, so two programs trying the same name cannot
    // both succeed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
    if (fd < 0) {
        int e = errno;
        if (e == EEXIST)
            return CreateResult::Exists;
        setError(error, SystemErrorText(e));
        return CreateResult::Failed;
    }
    bool ok = writeAll(fd, bytes, error);
    int rc = sysClose(fd);
    // Closing can bring up a delayed write error, but an earlier reason from writeAll is kept.
    if (ok && rc != 0) {
        setError(error, SystemErrorText(errno));
        ok = false;
    }
    if (!ok) {
        // The file was made by this call, so removing it harms nobody else's. It is closed by now,
        // as Windows needs for removal.
        RemoveFile(path);
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

// Finds the cause by searching for the words of SystemErrorText, so it also works on a text
// wrapped in a sentence: "... kann nicht gelesen werden: Keine Berechtigung." gives ReadOnly. The
// tests run from top to bottom and the first hit decides.
FileFault ClassifyFileError(const std::string& text)
{
    auto has = [&text](int e) { return text.find(SystemErrorText(e)) != std::string::npos; };
    // Causes that share a text are found together: ENOSPC covers a used-up quota as EACCES covers
    // EPERM and EMFILE covers ENFILE.
    if (has(ENOSPC) || has(EFBIG))
        return FileFault::Full;
    if (has(EROFS) || has(EACCES))
        return FileFault::ReadOnly;
    if (has(ENOENT) || has(ENOTDIR) || has(EIO) || has(ENODEV))
        return FileFault::Gone;
    // These are fragments of the texts set in openRegular and NotARegularFileText; a change of
    // wording there must be made here too.
    if (text.find("anderen Namen") != std::string::npos || text.find("Keine Datei, sondern") != std::string::npos)
        return FileFault::Shape;
    if (has(EMFILE))
        return FileFault::TooManyFiles;
    return FileFault::Other;
}

std::string RemedyText(FileFault fault)
{
    switch (fault) {
    case FileFault::Full:
        return "Bitte schaffen Sie Platz auf dem Datenträger, zum Beispiel indem Sie nicht mehr benötigte Dateien "
               "löschen.";
    case FileFault::ReadOnly:
        return "Der Datenordner ist schreibgeschützt. Bitte heben Sie den Schreibschutz auf oder wenden Sie sich an "
               "den Systembetreuer.";
    case FileFault::Gone:
        return "Bitte prüfen Sie, ob der Datenträger mit dem Datenordner angeschlossen und erreichbar ist.";
    case FileFault::Shape:
        return "An der Stelle der Datei liegt etwas anderes als die Datei des Detektivs. Bitte wenden Sie sich an den "
               "Systembetreuer.";
    case FileFault::TooManyFiles:
        return "Bitte schließen Sie andere Programme und versuchen Sie es noch einmal.";
    case FileFault::Other:
        break;
    }
    // Reached for Other, and for any value without advice of its own.
    return "Bitte wenden Sie sich an den Systembetreuer.";
}

// Writes the new content beside the target, syncs it and renames it over the target, so a write
// that is cut short leaves the old file whole. The temporary file lies in the same folder because
// a rename cannot cross to another volume. Two writers must not work on the same path at once,
// since they would share the temporary name.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error)
{
    PathKind target = InspectPath(path);
    if (target != PathKind::Missing && target != PathKind::Regular) {
        setError(error, NotARegularFileText(target));
        return false;
    }
    const std::string temp = path + ".tmp";
    PathKind leftover = InspectPath(temp);
    if (leftover == PathKind::Regular || leftover == PathKind::Link) {
        // A leftover link is removed itself, not the file it points to.
        if (!RemoveFile(temp, error))
            return false;
    } else if (leftover != PathKind::Missing) {
        setError(error, NotARegularFileText(leftover));
        return false;
    }

    RegularFile file;
    if (!file.Open(temp, RegularFile::Mode::Truncate, error))
        return false;
    // The bytes must be on disk before the rename; otherwise a power cut could leave the final
    // name on a file with missing content.
    bool ok = file.Write(bytes, error) && file.Sync(error);
    // Closes whatever happened before, and asks for a reason only if none has been set yet.
    ok = file.Close(ok ? error : nullptr) && ok;
    if (!ok) {
        RemoveFile(temp);
        return false;
    }
    std::error_code ec;
    fs::rename(fs::path(temp), fs::path(path), ec);
    if (ec) {
        setError(error, SystemErrorText(errnoOf(ec)));
        RemoveFile(temp);
        return false;
    }
    // The new content already stands under path here. A false result means that its survival of a
    // power cut is not assured, not that the old file is back.
    if (!syncFolderOf(path)) {
        setError(error, SystemErrorText(errno ? errno : EIO));
        return false;
    }
    return true;
}

// Creates the file if it is missing. The bytes are synced before the return, while the folder
// entry of a new file is left to AppendDurably.
bool AppendToFile(const std::string& path, const std::string& bytes, std::string* error)
{
    RegularFile file;
    if (!file.Open(path, RegularFile::Mode::Append, error))
        return false;
    bool ok = file.Write(bytes, error) && file.Sync(error);
    return file.Close(ok ? error : nullptr) && ok;
}

// A missing file counts as success, so cleaning up twice does no harm. For a link, the link itself
// goes.
bool RemoveFile(const std::string& path, std::string* error)
{
    PathKind kind = InspectPath(path);
    if (kind == PathKind::Missing)
        return true;
    // fs::remove would delete an empty folder, so folders are refused beforehand.
    if (kind == PathKind::Directory) {
        setError(error, NotARegularFileText(kind));
        return false;
    }
    std::error_code ec;
    fs::remove(fs::path(path), ec);
    if (ec) {
        setError(error, SystemErrorText(errnoOf(ec)));
        return false;
    }
    return true;
}

RegularFile::~RegularFile()
{
    // An error is lost here; whoever needs to know calls Close first, as WriteFileAtomic does.
    Close();
}

// Lets go of any file opened before, then opens or creates the new one. Only Update also permits
// reading, so ReadAll needs that mode. After success the position is at the end, where the next
// Write continues.
bool RegularFile::Open(const std::string& path, Mode mode, std::string* error)
{
    Close();
    int fd = openRegular(path, mode == Mode::Update ? Access::ReadWrite : Access::Write, true, error);
    if (fd < 0)
        return false;
    fd_ = fd;
    path_ = path;
    // Emptied only now that the file is known to be a regular one of its own.
    if (mode == Mode::Truncate && !Truncate(0, error)) {
        Close();
        return false;
    }
    if (sysSeekEnd(fd_) < 0) {
        setError(error, SystemErrorText(errno));
        Close();
        return false;
    }
    return true;
}

// A closed file and a failed query both give 0, so 0 alone does not prove an empty file.
std::uint64_t RegularFile::Size() const
{
    StatBuf st{};
    if (fd_ < 0 || statFd(fd_, &st) != 0)
        return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool RegularFile::ReadAll(std::string& out, std::string* error)
{
    out.clear();
    std::string reason;
#ifdef _WIN32
    // The checks stop at the first failure, so a closed file is not touched and reason stays empty
    // unless readAll itself set it.
    bool ok = fd_ >= 0 && _lseeki64(fd_, 0, SEEK_SET) == 0 && readAll(fd_, out, reason, kDefaultReadLimit);
#else
    bool ok = fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0 && readAll(fd_, out, reason, kDefaultReadLimit);
#endif
    if (!ok && reason.empty())
        reason = SystemErrorText(fd_ < 0 ? EBADF : errno);
    // Goes back to the end even after a failed read, so a later Write does not overwrite old
    // content. Its own error counts only if the read succeeded.
    if (fd_ >= 0 && sysSeekEnd(fd_) < 0 && ok) {
        reason = SystemErrorText(errno);
        ok = false;
    }
    if (!ok) {
        out.clear();
        setError(error, "Die Datei " + path_ + " kann nicht gelesen werden: " + reason + ".");
    }
    return ok;
}

bool RegularFile::Write(const std::string& bytes, std::string* error)
{
    if (fd_ < 0) {
        setError(error, SystemErrorText(EBADF));
        return false;
    }
    return writeAll(fd_, bytes, error);
}

bool RegularFile::Truncate(std::uint64_t size, std::string* error)
{
    // Moves to the new end as well; a position left beyond it would make the next Write leave a
    // gap of zeros.
    if (fd_ < 0 || sysTruncate(fd_, size) != 0 || sysSeekEnd(fd_) < 0) {
        setError(error, SystemErrorText(fd_ < 0 ? EBADF : errno));
        return false;
    }
    return true;
}

bool RegularFile::Sync(std::string* error)
{
    if (fd_ < 0 || sysSync(fd_) != 0) {
        setError(error, SystemErrorText(fd_ < 0 ? EBADF : errno));
        return false;
    }
    return true;
}

bool RegularFile::Close(std::string* error)
{
    // Closing twice is harmless and counts as success.
    if (fd_ < 0)
        return true;
    int rc = sysClose(fd_);
    int e = errno;
    // The descriptor is given up even if closing failed: its number may already belong to another
    // file, which a second try would close.
    fd_ = -1;
    path_.clear();
    if (rc != 0) {
        setError(error, SystemErrorText(e));
        return false;
    }
    return true;
}
