#pragma once
// What may lie where the program expects one of its files: nothing, an empty
// file, a folder, links inside and outside the data folder, a pipe, a device,
// a file nobody may read, one nobody may change. Each shape is laid in place
// of a file; a canary folder outside the data folder proves that nothing
// there changes, and a watchdog ends an operation that hangs on a pipe.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace faults {

enum class Shape { Missing, Empty, Directory, LinkInside, LinkOutside, Fifo, Device, Unreadable, Immutable };

inline const char* ShapeName(Shape s)
{
    switch (s) {
    case Shape::Missing:
        return "Missing";
    case Shape::Empty:
        return "Empty";
    case Shape::Directory:
        return "Directory";
    case Shape::LinkInside:
        return "LinkInside";
    case Shape::LinkOutside:
        return "LinkOutside";
    case Shape::Fifo:
        return "Fifo";
    case Shape::Device:
        return "Device";
    case Shape::Unreadable:
        return "Unreadable";
    case Shape::Immutable:
        return "Immutable";
    }
    return "?";
}

inline constexpr Shape kAllShapes[] = {Shape::Missing,    Shape::Empty,       Shape::Directory,
                                       Shape::LinkInside, Shape::LinkOutside, Shape::Fifo,
                                       Shape::Device,     Shape::Unreadable,  Shape::Immutable};

// Every regular file below a folder, with its bytes.
inline std::map<std::string, std::string> HashTree(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink() || !it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        out[std::filesystem::relative(it->path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

inline bool SetImmutableAttribute(const std::filesystem::path& p, bool on)
{
    std::string cmd = std::string("chattr ") + (on ? "+i '" : "-i '") + p.string() + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Lays the shape at target. insideTarget is a regular file in the data folder
// (another detective's), outsideTarget one in the canary folder. Returns an
// empty string, or why the shape cannot be made here (the test then skips).
inline std::string MakeShape(Shape shape, const std::filesystem::path& target,
                             const std::filesystem::path& insideTarget, const std::filesystem::path& outsideTarget,
                             const std::string& regularBytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(target, ec);
    auto writeRegular = [&](const std::string& bytes) { std::ofstream(target, std::ios::binary) << bytes; };
    switch (shape) {
    case Shape::Missing:
        return {};
    case Shape::Empty:
        writeRegular("");
        return {};
    case Shape::Directory:
        fs::create_directory(target);
        std::ofstream(target / "inner") << "inner";
        return {};
    case Shape::LinkInside:
        fs::create_symlink(insideTarget, target);
        return {};
    case Shape::LinkOutside:
        fs::create_symlink(outsideTarget, target);
        return {};
    case Shape::Fifo:
        return mkfifo(target.c_str(), 0600) == 0 ? std::string() : std::string("no pipes here");
    case Shape::Device:
        // A real character device where the rights allow one, else a link to
        // one: either must neither be read for ever nor written.
        if (mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
            return {};
        fs::create_symlink("/dev/zero", target);
        return {};
    case Shape::Unreadable:
        if (geteuid() == 0)
            return "root reads through permission bits";
        writeRegular(regularBytes);
        fs::permissions(target, fs::perms::none);
        return {};
    case Shape::Immutable:
        writeRegular(regularBytes);
        return SetImmutableAttribute(target, true) ? std::string() : std::string("no immutable attribute here");
    }
    return {};
}

inline void UndoShape(Shape shape, const std::filesystem::path& target)
{
    if (shape == Shape::Immutable)
        SetImmutableAttribute(target, false);
    if (shape == Shape::Unreadable) {
        std::error_code ec;
        std::filesystem::permissions(target, std::filesystem::perms::owner_all, ec);
    }
}

// Runs op; should it block on a pipe, the pipe's other side is opened after
// a while so that the test ends and reports the hang instead of sitting.
inline void RunWithoutHanging(const std::filesystem::path& pipe, const std::function<void()>& op)
{
    std::atomic<bool> done{false}, rescued{false};
    std::thread watchdog([&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            rescued = true;
            int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fd >= 0)
                ::close(fd);
        }
    });
    op();
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued) << "hung on " << pipe;
}

// True when text carries a system error in the system's English words.
inline bool HasEnglishSystemError(const std::string& text)
{
    for (int e = 1; e < 134; ++e) {
        const char* english = std::strerror(e);
        if (english && std::strlen(english) > 6 && text.find(english) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace faults
