// The file layer against what may lie in a file's place: each shape is tried
// with every operation, and none may throw, hang, follow a link or touch
// anything but a regular file of its own.
#include "core/FileAccess.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Reads with a plain stream, independent of the file layer under test. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string readRaw(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or empties the file first. The stream is a temporary, so the bytes are flushed and the
// file is closed when the statement ends.
void writeRaw(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Pipes, links and devices are made with POSIX means.
#ifndef _WIN32
namespace {

// What may lie at the target path. Both inner and outer links lead to existing regular files, the
// dangling one to a name that a followed write would create. A hard link is itself a regular file,
// but shares its contents with a second name.
enum class Shape {
    Missing,
    Empty,
    Regular,
    Directory,
    LinkInside,
    LinkOutside,
    DanglingLink,
    Fifo,
    LinkToDevice,
    HardLink
};

// Supplies the readable suffix of each test's name, so the texts must be unique and consist of
// letters, digits or underscores.
const char* shapeName(Shape s)
{
    switch (s) {
    case Shape::Missing:
        return "Missing";
    case Shape::Empty:
        return "Empty";
    case Shape::Regular:
        return "Regular";
    case Shape::Directory:
        return "Directory";
    case Shape::LinkInside:
        return "LinkInside";
    case Shape::LinkOutside:
        return "LinkOutside";
    case Shape::DanglingLink:
        return "DanglingLink";
    case Shape::Fifo:
        return "Fifo";
    case Shape::LinkToDevice:
        return "LinkToDevice";
    case Shape::HardLink:
        return "HardLink";
    }
    return "?";
}

// Longer than any refusal or durable write takes on a loaded machine, far
// shorter than a read without end.
constexpr auto kHanging = std::chrono::seconds(10);

// A folder of its own with a file "target" in the given shape, a regular
// file beside it and a canary folder outside that must never change.
class FileShapes : public ::testing::TestWithParam<Shape> {
protected:
    // Builds the neighbours first because the links need something to point to, then the target,
    // and last takes the snapshots that TearDown compares with.
    void SetUp() override
    {
        std::random_device rd;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("quorvel-fileaccess-" + std::to_string(rd()));
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "outside");
        writeRaw(root_ / "data" / "beside.dat", "beside");
        writeRaw(root_ / "outside" / "victim.txt", "do not touch");
        target_ = (root_ / "data" / "target").string();
        switch (GetParam()) {
        case Shape::Missing:
            break;
        case Shape::Empty:
            writeRaw(target_, "");
            break;
        case Shape::Regular:
            writeRaw(target_, "old bytes");
            break;
        case Shape::Directory:
            fs::create_directory(target_);
            writeRaw(fs::path(target_) / "inner", "inner");
            break;
        case Shape::LinkInside:
            fs::create_symlink(root_ / "data" / "beside.dat", target_);
            break;
        case Shape::LinkOutside:
            fs::create_symlink(root_ / "outside" / "victim.txt", target_);
            break;
        case Shape::DanglingLink:
            // new.txt does not exist. An operation that writes through the link would create it,
            // and the snapshot in TearDown would show the extra name.
            fs::create_symlink(root_ / "outside" / "new.txt", target_);
            break;
        case Shape::Fifo:
#ifndef _WIN32
            // Opening a pipe for reading or writing normally blocks until the other side is
            // opened, which is why the operations run under runGuarded.
            ASSERT_EQ(mkfifo(target_.c_str(), 0600), 0);
#endif
            break;
        case Shape::LinkToDevice:
            fs::create_symlink("/dev/zero", target_);
            break;
        case Shape::HardLink:
            // Both names share one file: bytes appended or cut off through target would show up in
            // victim.txt.
            fs::create_hard_link(root_ / "outside" / "victim.txt", target_);
            break;
        }
        outsideBefore_ = snapshot(root_ / "outside");
        besideBefore_ = readRaw(root_ / "data" / "beside.dat");
    }

    // Runs after each shape and operation, so the individual tests need not check the neighbours
    // themselves. The comparison must come before the folder is removed. remove_all deletes links
    // without following them, and the error code keeps a failed cleanup from throwing.
    void TearDown() override
    {
        EXPECT_EQ(snapshot(root_ / "outside"), outsideBefore_) << "a file outside the folder changed";
        EXPECT_EQ(readRaw(root_ / "data" / "beside.dat"), besideBefore_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Maps each file name in the folder to its contents, so that an added, a missing and a changed
    // file all make two snapshots differ. It does not descend into subfolders.
    static std::map<std::string, std::string> snapshot(const fs::path& dir)
    {
        std::map<std::string, std::string> s;
        for (const auto& e : fs::directory_iterator(dir))
            s[e.path().filename().string()] = readRaw(e.path());
        return s;
    }

    // Runs op; should it block on the pipe, a watchdog opens the pipe's other
    // side after a while so that the test ends and reports the hang.
    void runGuarded(const std::function<void()>& op)
    {
        // Shared between the two threads, hence atomic: done tells the watchdog to stop, rescued
        // tells the test that the watchdog had to step in.
        std::atomic<bool> done{false}, rescued{false};
        std::thread watchdog([&] {
            // Looks every 10 ms for up to 3 seconds, so a quick operation is not held up by the
            // full wait.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
#ifndef _WIN32
            if (!done && GetParam() == Shape::Fifo) {
                rescued = true;
                // Opening for both directions releases a blocked reader as well as a blocked
                // writer, and O_NONBLOCK keeps the watchdog from hanging too. The short pause lets
                // the blocked open return before this end closes, after which a reader sees the
                // end of the data.
                int fd = ::open(target_.c_str(), O_RDWR | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (fd >= 0)
                    ::close(fd);
            }
#endif
        });
        auto start = std::chrono::steady_clock::now();
        op();
        // Must be set before the join, or the watchdog would sit out its 3 seconds and open a pipe
        // that nobody is waiting on.
        done = true;
        watchdog.join();
        EXPECT_FALSE(rescued) << "the operation hung";
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHanging);
    }

    // The shapes that every way of writing must accept. HardLink is left out because writing in
    // place would reach the other name; the read and atomic write tests accept it separately.
    bool usable() const
    {
        Shape s = GetParam();
        return s == Shape::Missing || s == Shape::Empty || s == Shape::Regular;
    }

    fs::path root_;
    std::string target_;
    std::map<std::string, std::string> outsideBefore_;
    std::string besideBefore_;
};

} // namespace

TEST_P(FileShapes, ReadTakesOnlyARegularFile)
{
    // Starts with leftover bytes and ok set to true, so the checks on refusals prove that the call
    // really set both.
    std::string bytes = "stale", error;
    bool ok = true;
    runGuarded([&] { ok = ReadWholeFile(target_, bytes, &error); });
    switch (GetParam()) {
    // An empty file is a success with no bytes, unlike a missing one, which is an error.
    case Shape::Empty:
        EXPECT_TRUE(ok);
        EXPECT_EQ(bytes, "");
        break;
    case Shape::Regular:
    case Shape::HardLink: // reading through another name harms nothing
        EXPECT_TRUE(ok);
        EXPECT_FALSE(bytes.empty());
        break;
    case Shape::Missing:
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Die Datei " + target_ + " ist nicht vorhanden.");
        break;
    case Shape::Directory:
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Die Datei " + target_ + " kann nicht gelesen werden: Keine Datei, sondern ein Ordner.");
        break;
    // A link is refused for being a link, wherever it leads: the one to a regular file in the same
    // folder gets the same text, and the dangling one is not reported as missing.
    case Shape::LinkInside:
    case Shape::LinkOutside:
    case Shape::DanglingLink:
    case Shape::LinkToDevice:
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Die Datei " + target_ + " kann nicht gelesen werden: Keine Datei, sondern eine Verknüpfung.");
        break;
    case Shape::Fifo:
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Die Datei " + target_ +
                             " kann nicht gelesen werden: Keine Datei, sondern ein Gerät oder eine Pipe.");
        break;
    }
    // After a refusal the caller must not find old or partial contents in the buffer.
    if (!ok) {
        EXPECT_EQ(bytes, "");
    }
}

TEST_P(FileShapes, AtomicWriteReplacesOnlyARegularFile)
{
    std::string error;
    bool ok = false;
    runGuarded([&] { ok = WriteFileAtomic(target_, "new bytes", &error); });
    // symlink_status looks at the name itself, so even a dangling link left under the temporary
    // name would be noticed. This holds for success and refusal alike.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target_ + ".tmp")));
    if (usable() || GetParam() == Shape::HardLink) {
        // Replacing a name by rename never reaches the file's other names.
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(InspectPath(target_), PathKind::Regular);
        EXPECT_EQ(readRaw(target_), "new bytes");
        return;
    }
    EXPECT_FALSE(ok);
    // The rest of the text depends on the shape, such as folder or link, so only the common
    // beginning is compared.
    EXPECT_TRUE(error.starts_with("Keine Datei, sondern ")) << error;
    // The refused object must still be in place and not have been swapped for a regular file by
    // the rename.
    EXPECT_NE(InspectPath(target_), PathKind::Regular);
    if (GetParam() == Shape::Directory) {
        EXPECT_EQ(readRaw(fs::path(target_) / "inner"), "inner");
    }
}

TEST_P(FileShapes, AppendWritesOnlyARegularFileOfItsOwn)
{
    // The kind is checked first because a plain read of the pipe would block. A missing file
    // counts as empty, so appending has to create it with just "+tail", while the regular one ends
    // as "old bytes+tail".
    std::string before = InspectPath(target_) == PathKind::Regular ? readRaw(target_) : "";
    std::string error;
    bool ok = false;
    runGuarded([&] { ok = AppendToFile(target_, "+tail", &error); });
    if (usable()) {
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(readRaw(target_), before + "+tail");
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    // The name is a regular file here, so the refusal has to come from its second name and gets
    // its own text.
    if (GetParam() == Shape::HardLink) {
        EXPECT_EQ(error, "Die Datei ist auch unter einem anderen Namen gespeichert");
    }
}

// An ordinary truncating open empties the file before anything can be checked, and through a hard
// or symbolic link that would hit victim.txt. TearDown finds such a loss; this test checks that
// the open is refused.
TEST_P(FileShapes, TruncatingOpenNeverEmptiesAForeignFile)
{
    RegularFile file;
    std::string error;
    bool ok = false;
    runGuarded([&] { ok = file.Open(target_, RegularFile::Mode::Truncate, &error); });
    EXPECT_EQ(ok, usable()) << error;
    if (ok) {
        // For the regular shape this shows that "old bytes" is gone before the first write.
        EXPECT_EQ(file.Size(), 0u);
        EXPECT_TRUE(file.Write("abc", &error));
        EXPECT_TRUE(file.Close(&error));
        EXPECT_EQ(readRaw(target_), "abc");
    }
}

// Lists every value of Shape. A new one has to be added here, in shapeName and in the switches of
// SetUp and the read test, none of which has a default case.
INSTANTIATE_TEST_SUITE_P(Shapes, FileShapes,
                         ::testing::Values(Shape::Missing, Shape::Empty, Shape::Regular, Shape::Directory,
                                           Shape::LinkInside, Shape::LinkOutside, Shape::DanglingLink, Shape::Fifo,
                                           Shape::LinkToDevice, Shape::HardLink),
                         [](const auto& info) { return std::string(shapeName(info.param)); });

// Names the devices directly instead of through a link, so the refusal must come from the kind of
// file. /dev/zero never reaches an end, and /dev/null would accept the append without complaint.
TEST(FileAccess, ADeviceIsRefusedAndNotReadForEver)
{
    std::string bytes, error;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, &error));
    EXPECT_EQ(error, "Die Datei /dev/zero kann nicht gelesen werden: Keine Datei, sondern ein Gerät oder eine Pipe.");
    EXPECT_FALSE(AppendToFile("/dev/null", "x", &error));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHanging);
}

#endif

TEST(FileAccess, AFileOverTheLimitIsRefused)
{
    ScratchDir scratch("quorvel-fileaccess-limit");
    fs::path file = scratch / "limit.bin";
    writeRaw(file, std::string(1000, 'x'));
    std::string bytes, error;
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and fail with 999. The buffer
    // is still full from the first call, so the last check shows that the refusal clears it.
    EXPECT_TRUE(ReadWholeFile(file.string(), bytes, &error, 1000));
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_FALSE(ReadWholeFile(file.string(), bytes, &error, 999));
    EXPECT_EQ(error, "Die Datei " + file.string() + " kann nicht gelesen werden: Die Datei ist zu groß.");
    EXPECT_TRUE(bytes.empty());
}

// Covers both forms of SystemErrorText, the one for errno numbers and the one for std::error_code.
// EACCES and EPERM share one text.
TEST(FileAccess, SystemErrorsAreToldInGerman)
{
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "Der Datenträger ist voll"},
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {EROFS, "Schreibgeschützt"},
        {ENOENT, "Die Datei ist nicht vorhanden"},
        {EISDIR, "Keine Datei, sondern ein Ordner"},
        {ENAMETOOLONG, "Der Name ist zu lang"},
        {EFBIG, "Die Datei ist zu groß"},
    };
    for (const auto& [errnum, text] : cases)
        EXPECT_EQ(SystemErrorText(errnum), text) << errnum;
    EXPECT_EQ(SystemErrorText(std::make_error_code(std::errc::no_space_on_device)), "Der Datenträger ist voll");
}

#ifndef _WIN32
TEST(FileAccess, WritingIntoAReadOnlyFolderFailsInGermanAndLeavesNoTemporaryFile)
{
    ScratchDir scratch("quorvel-fileaccess-ro");
    fs::path dir = scratch / "ro";
    fs::create_directories(dir);
    writeRaw(dir / "file", "old");
    // Root writes through permission bits but not through the immutable
    // attribute.
    const std::string chattr = "chattr +i '" + dir.string() + "' 2>/dev/null";
    // chattr runs only for root, as the left side is tested first. If it fails, the test is
    // skipped with nothing to undo.
    const bool immutable = geteuid() == 0 && std::system(chattr.c_str()) == 0;
    if (geteuid() == 0 && !immutable)
        GTEST_SKIP() << "root writes into read-only folders";
    // Read and search rights remain, so the old file can still be reached, but no new name can be
    // created in the folder.
    if (!immutable)
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    // The existing file itself is still writable; the write fails because its temporary file
    // cannot be created beside it.
    EXPECT_FALSE(WriteFileAtomic((dir / "file").string(), "new", &error));
    EXPECT_EQ(error, "Keine Berechtigung");
    EXPECT_FALSE(AppendToFile((dir / "other").string(), "new", &error));
    EXPECT_EQ(error, "Keine Berechtigung");
    if (immutable) {
        // Has to be undone before the permissions are reset, since an immutable folder refuses a
        // change of mode even from root. Both must be undone so that the scratch folder can be
        // deleted.
        EXPECT_EQ(std::system(("chattr -i '" + dir.string() + "' 2>/dev/null").c_str()), 0)
            << "the folder stays immutable";
    }
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readRaw(dir / "file"), "old");
    EXPECT_FALSE(fs::exists(dir / "file.tmp"));
}

TEST(FileAccess, FolderMembership)
{
    ScratchDir scratch("quorvel-fileaccess-folder");
    const fs::path& root = scratch.path();
    fs::create_directories(root / "data" / "sub");
    fs::create_directories(root / "elsewhere");
    // jump lies in data by name but leads to elsewhere, so comparing the path texts alone would
    // accept jump/x below.
    fs::create_directory_symlink(root / "elsewhere", root / "data" / "jump");
    const std::string data = (root / "data").string() + "/";
    // The named file need not exist; the answer depends on its folder. The folder may be given
    // with or without the closing slash, and ".." is resolved before comparing.
    EXPECT_TRUE(IsDirectlyInFolder(data + "AnnaTS.dat", data));
    EXPECT_TRUE(IsDirectlyInFolder((root / "data" / ".." / "data" / "x").string(), data));
    EXPECT_TRUE(IsDirectlyInFolder(data + "x", (root / "data").string()));
    EXPECT_FALSE(IsDirectlyInFolder(data + "sub/x", data));
    EXPECT_FALSE(IsDirectlyInFolder(data + "jump/x", data));
    EXPECT_FALSE(IsDirectlyInFolder((root / "elsewhere" / "x").string(), data));
    EXPECT_FALSE(IsDirectlyInFolder(data + "../x", data));
    EXPECT_FALSE(IsDirectlyInFolder("", data));
}

// Removing deals with the name itself: a link goes and its target stays, a missing file already
// counts as removed, and a folder is refused even when empty.
TEST(FileAccess, RemoveTakesTheLinkNotWhatItPointsTo)
{
    ScratchDir scratch("quorvel-fileaccess-remove");
    const fs::path& root = scratch.path();
    writeRaw(root / "victim", "keep");
    fs::create_symlink(root / "victim", root / "link");
    EXPECT_TRUE(RemoveFile((root / "link").string()));
    EXPECT_EQ(readRaw(root / "victim"), "keep");
    EXPECT_TRUE(RemoveFile((root / "missing").string()));
    fs::create_directory(root / "dir");
    EXPECT_FALSE(RemoveFile((root / "dir").string()));
    EXPECT_TRUE(fs::is_directory(root / "dir"));
}
#endif
