// Runs on Windows (under Wine in CI) after scripts/windows-tests.sh wrote the
// installation key with `reg add`.
#include "core/Globals.h"
#include "core/InstallPaths.h"
#include "core/Paths.h"
#include "platform/native/WindowsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
const std::string kKey = "Software\\Tessarin\\QuorvelHome";

// Binds both lookups to one key. The lambdas copy the key, so the store stays valid after a
// temporary string passed in is gone.
InstallStore storeFor(const std::string& key)
{
    return {[key] { return win::LocalMachineKeyExists(key); },
            [key](const std::string& name) { return win::ReadLocalMachineString(key, name); }};
}

// Needs exactly "1"; an unset variable or another value makes the registry tests skip.
bool keyWasWritten()
{
    const char* flag = std::getenv("QUORVEL_REGISTRY_WRITTEN");
    return flag && std::string(flag) == "1";
}
} // namespace

TEST(WindowsStore, ValuesWrittenWithRegAddReadBackExactly)
{
    if (!keyWasWritten())
        GTEST_SKIP() << "the installation key was not written by the test script";
    EXPECT_TRUE(win::LocalMachineKeyExists(kKey));
    // value_or turns a missing value into "?", so it shows up as an ordinary mismatch.
    EXPECT_EQ(win::ReadLocalMachineString(kKey, "Path").value_or("?"), "C:\\Programme\\Quorvel");
    EXPECT_EQ(win::ReadLocalMachineString(kKey, "Wav").value_or("?"), "D:\\Media\\WAV");
    // Reading leaves values as they are: this one keeps its trailing backslash, the two above gain
    // none, and the next comes back at its full 300 characters.
    EXPECT_EQ(win::ReadLocalMachineString(kKey, "Bmp").value_or("?"), "D:\\Media\\BMP\\");
    EXPECT_EQ(win::ReadLocalMachineString(kKey, "Hlp").value_or("?").size(), 300u);
    EXPECT_FALSE(win::ReadLocalMachineString(kKey, "Missing").has_value());
    EXPECT_EQ(win::ReadLocalMachineString("Software\\Tessarin\\Quorvel", "Path").value_or("?"),
              "C:\\Programme\\Quorvel");
}

TEST(WindowsStore, InstallPathsFromTheRegistry)
{
    if (!keyWasWritten())
        GTEST_SKIP() << "the installation key was not written by the test script";
    // The key exists, so the fallback folder must not appear in the results. The call fills the
    // global directory strings checked below.
    ASSERT_TRUE(ReadInstallPathsFrom(storeFor(kKey), "C:\\ignored"));
    EXPECT_EQ(InstallDir, "C:\\Programme\\Quorvel\\");
    EXPECT_EQ(WavDir, "D:\\Media\\WAV\\");
    EXPECT_EQ(BmpDir, "D:\\Media\\BMP\\");
    // A long value is cut at 255 characters before the backslash is added.
    EXPECT_EQ(HlpDir.size(), 256u);
    EXPECT_EQ(HlpDir.back(), '\\');
}

TEST(WindowsStore, MissingKeyGivesTheFallback)
{
    EXPECT_FALSE(win::LocalMachineKeyExists("Software\\Tessarin\\NoSuchKey"));
    EXPECT_FALSE(win::ReadLocalMachineString("Software\\Tessarin\\NoSuchKey", "Path").has_value());
    // A missing key still counts as success: the folders are then built from the fallback, with a
    // backslash added and BMP, WAV and HLP beneath it.
    ASSERT_TRUE(ReadInstallPathsFrom(storeFor("Software\\Tessarin\\NoSuchKey"), "C:\\Q"));
    EXPECT_EQ(InstallDir, "C:\\Q\\");
    EXPECT_EQ(BmpDir, "C:\\Q\\BMP\\");
    EXPECT_EQ(WavDir, "C:\\Q\\WAV\\");
    EXPECT_EQ(HlpDir, "C:\\Q\\HLP\\");
}

TEST(WindowsStore, DataDirInTheCommonDocumentsFolder)
{
    std::string docs = win::CommonDocumentsFolder();
    ASSERT_FALSE(docs.empty());
    std::string dir = ComputeDataDir(docs, "C:\\Programme\\Quorvel\\");
    EXPECT_EQ(dir, WithTrailingBackslash(docs) + "Tessarin\\Quorvel\\Daten\\");
    // The folder has to exist once its path has been computed.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(WindowsStore, DataDirBesideTheProgramWithoutDocumentsFolder)
{
    // Without a documents folder, the program's last folder is replaced by Daten.
    EXPECT_EQ(ComputeDataDir("", "c:\\programme\\quorvl\\"), "c:\\programme\\Daten\\");
    // The program folder comes back in lower case and with a closing backslash.
    EXPECT_EQ(ComputeProgramDir("C:\\Programme\\Quorvel"), "c:\\programme\\quorvel\\");
}
