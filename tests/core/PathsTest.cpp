#include "core/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Paths, TrailingSeparator)
{
    const std::string sep(1, PathSep);
    EXPECT_EQ(WithTrailingBackslash(""), "");
    EXPECT_EQ(WithTrailingBackslash("a"), "a" + sep);
    EXPECT_EQ(WithTrailingBackslash("a" + sep), "a" + sep);
}

TEST(Paths, FindsFilesIgnoringCase)
{
    fs::path dir = fs::temp_directory_path() / "quorvel_paths_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "tueren2.bmp") << "x";
    std::string d = WithTrailingBackslash(dir.string());
    std::string found = FindFileNoCase(d, "Tueren2.bmp");
    EXPECT_TRUE(FileExists(found));
    EXPECT_EQ(found.substr(0, d.size()), d);
    EXPECT_TRUE(FileExistsNoCase(d, "TUEREN2.BMP"));
    EXPECT_FALSE(FileExistsNoCase(d, "Tueren3.bmp"));
    fs::remove_all(dir);
}

TEST(Paths, MakeDirectoryPathCreatesParentsAndRefusesEmpty)
{
    fs::path dir = fs::temp_directory_path() / "quorvel_mkpath" / "a" / "b";
    fs::remove_all(fs::temp_directory_path() / "quorvel_mkpath");
    std::string error;
    EXPECT_TRUE(MakeDirectoryPath(WithTrailingBackslash(dir.string())));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(MakeDirectoryPath("", &error));
    EXPECT_EQ(error, "Das Verzeichnis kann nicht erstellt werden");
    fs::remove_all(fs::temp_directory_path() / "quorvel_mkpath");
}

TEST(Paths, AtomicWriteReplacesWholeFile)
{
    fs::path file = fs::temp_directory_path() / "quorvel_atomic.bin";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old content"));
    ASSERT_TRUE(WriteFileAtomic(file.string(), "new"));
    std::string back;
    ASSERT_TRUE(ReadWholeFile(file.string(), back));
    EXPECT_EQ(back, "new");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    fs::remove(file);
}
