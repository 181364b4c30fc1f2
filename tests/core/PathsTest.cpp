/*
 * Checks the path helpers on real scratch folders: closing separators, lookup regardless of case,
 * creation of nested folders and replacement of a whole file.
 */
#include "core/Paths.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Paths, TrailingSeparator)
{
    const std::string sep(1, PathSep);
    // An empty path stays empty; a lone separator would turn it into the root folder.
    EXPECT_EQ(WithTrailingBackslash(""), "");
    EXPECT_EQ(WithTrailingBackslash("a"), "a" + sep);
    EXPECT_EQ(WithTrailingBackslash("a" + sep), "a" + sep);
}

TEST(Paths, FindsFilesIgnoringCase)
{
    ScratchDir scratch("quorvel_paths_test");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "tueren2.bmp") << "x";
    std::string d = WithTrailingBackslash(dir.string());
    std::string found = FindFileNoCase(d, "Tueren2.bmp");
    EXPECT_TRUE(FileExists(found));
    // Only the folder part is compared, as the spelling of the name may come from the disk.
    EXPECT_EQ(found.substr(0, d.size()), d);
    EXPECT_TRUE(FileExistsNoCase(d, "TUEREN2.BMP"));
    EXPECT_FALSE(FileExistsNoCase(d, "Tueren3.bmp"));
}

TEST(Paths, MakeDirectoryPathCreatesParentsAndRefusesEmpty)
{
    ScratchDir scratch("quorvel_mkpath");
    fs::path dir = scratch / "a" / "b";
    std::string error;
    // Neither a nor b exists yet, and the closing separator must not disturb the creation.
    EXPECT_TRUE(MakeDirectoryPath(WithTrailingBackslash(dir.string())));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(MakeDirectoryPath("", &error));
    EXPECT_EQ(error, "Das Verzeichnis kann nicht erstellt werden");
}

TEST(Paths, AtomicWriteReplacesWholeFile)
{
    ScratchDir scratch("quorvel_atomic");
    fs::path file = scratch / "quorvel_atomic.bin";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old content"));
    // The second text is shorter on purpose: overwriting in place would leave "new content".
    ASSERT_TRUE(WriteFileAtomic(file.string(), "new"));
    std::string back;
    ASSERT_TRUE(ReadWholeFile(file.string(), back));
    EXPECT_EQ(back, "new");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}
