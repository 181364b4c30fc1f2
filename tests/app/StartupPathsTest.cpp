/*
 * Checks where the program looks for its data, program and media folders, whether its required
 * files are there, and which argument starts a test run. ReadInstallPaths puts its results into
 * the globals InstallDir, BmpDir, WavDir and HlpDir, and the file check reads the last three, so
 * the check's tests set them directly. Everything on disk happens in temporary folders, and small
 * scope objects point the settings lookup there through environment variables.
 */
#include "app/StartupPaths.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "platform/SettingsStore.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The separator as a string, so that paths can be put together with +.
const std::string S(1, PathSep);

// A folder that lives as long as the object. Two that are alive at once in a test need different
// names, or the second would wipe the first.
class TempDir {
public:
    // Test cases may run in parallel processes: each gets its own folder.
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("quorvel_app_" + name + "_" + std::to_string(::getpid())))
    {
        // An earlier process with the same number may have left its folder behind; the test has to
        // start with an empty one.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    fs::path path() const { return path_; }

private:
    fs::path path_;
};

// Points the settings store at a folder of the test and restores it.
class StoreRedirect {
public:
    explicit StoreRedirect(const std::string& dir) { setenv("QUORVEL_SETTINGS_DIR", dir.c_str(), 1); }
    ~StoreRedirect() { unsetenv("QUORVEL_SETTINGS_DIR"); }
};

void touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// Built from the same lists that the program checks, so a file added to them needs no change here.
void layOutInstallation(const fs::path& root)
{
    for (const auto& n : RequiredPictures())
        touch(root / "BMP" / n);
    for (const auto& n : RequiredSounds())
        touch(root / "WAV" / n);
    for (const auto& n : RequiredHelpFiles())
        touch(root / "HLP" / n);
}
} // namespace

TEST(StartupPaths, DataDirBelowSharedDocuments)
{
    TempDir docs("docs");
    // The blanks around the path have to be trimmed, or the folder would not match.
    std::string shared = "  " + docs.str() + "  ";
    std::string dir = ComputeDataDir(shared, "/opt/quorvel/");
    EXPECT_EQ(dir, docs.str() + S + "Tessarin" + S + "Quorvel" + S + "Daten" + S);
    // The temporary folder was empty, so the call itself has created the whole chain of folders.
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(StartupPaths, DataDirBesideProgramWithoutSharedDocuments)
{
    // The data folder lies beside the program's folder, not in it: the last part of the path is
    // replaced. A shared path of blanks alone counts as none.
    EXPECT_EQ(ComputeDataDir("", S + "x" + S + "Quorvl" + S), S + "x" + S + "Daten" + S);
    EXPECT_EQ(ComputeDataDir("  ", S + "x" + S + "Quorvl" + S), S + "x" + S + "Daten" + S);
}

TEST(StartupPaths, ProgramDirEndsInSeparator)
{
    EXPECT_EQ(ComputeProgramDir(S + "opt" + S + "Quorvel"), S + "opt" + S + "Quorvel" + S);
}

TEST(StartupPaths, NoStoreFallsBackToCurrentDirectory)
{
    TempDir store("store_none");
    StoreRedirect redirect(store.str());
    TempDir cwd("cwd");
    // The current directory belongs to the whole process, and it has to be left again before the
    // temporary folder is removed.
    fs::path old = fs::current_path();
    fs::current_path(cwd.path());
    ASSERT_TRUE(ReadInstallPaths());
    fs::current_path(old);
    // The temporary path may run through a symbolic link, while the current directory is reported
    // resolved.
    std::string c = fs::canonical(cwd.path()).string() + S;
    EXPECT_EQ(InstallDir, c);
    EXPECT_EQ(BmpDir, c + "BMP" + S);
    EXPECT_EQ(WavDir, c + "WAV" + S);
    EXPECT_EQ(HlpDir, c + "HLP" + S);
}

TEST(StartupPaths, StoreValuesGetSeparatorAndAreCut)
{
    TempDir store("store_values");
    StoreRedirect redirect(store.str());
    // 301 characters with the leading separator. The value is cut to 255 and the closing separator
    // is added after that, so 256 remain.
    const std::string longValue = S + std::string(300, 'a');
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "Path", S + "inst"));
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "Wav", S + "media" + S + "WAV"));
    // Already ends in a separator, which must not be doubled.
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "Bmp", S + "media" + S + "BMP" + S));
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "Hlp", longValue));
    ASSERT_TRUE(ReadInstallPaths());
    EXPECT_EQ(InstallDir, S + "inst" + S);
    EXPECT_EQ(WavDir, S + "media" + S + "WAV" + S);
    EXPECT_EQ(BmpDir, S + "media" + S + "BMP" + S);
    EXPECT_EQ(HlpDir, longValue.substr(0, 255) + S);
}

TEST(StartupPaths, EmptyPathInStoreFails)
{
    TempDir store("store_empty");
    StoreRedirect redirect(store.str());
    // An entry that exists but is empty is a failure, unlike a missing store, which falls back to
    // the current directory.
    ASSERT_TRUE(settings::WriteString("QuorvelHome", "Path", ""));
    EXPECT_FALSE(ReadInstallPaths());
}

namespace {
// Sets (or removes) an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer only, so it
    // has to outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied into a string, because the pointer from getenv may no longer hold after setenv.
        // An empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Writes the key file by hand, since the test is about which of two folders is read first.
void writeKey(const fs::path& folder, const std::string& path)
{
    fs::create_directories(folder / "Tessarin");
    std::ofstream(folder / "Tessarin" / "QuorvelHome.conf")
        << "[General]\nPath=\"" << path << "\"\nWav=\"" << path << "/WAV\"\nBmp=\"" << path << "/BMP\"\nHlp=\"" << path
        << "/HLP\"\n";
}
} // namespace

// An installation without administrator rights registers in the user's own
// folder; the program finds it there with nothing set, and a machine-wide
// one still comes first.
TEST(StartupPaths, UserStoreFoundAfterTheMachineStore)
{
    TempDir root("two_stores");
    ScopedEnv noRedirect("QUORVEL_SETTINGS_DIR", nullptr);
    ScopedEnv machine("XDG_CONFIG_DIRS", (root.str() + "/etc-xdg").c_str());
    // Without XDG_CONFIG_HOME the user's folder is .config below HOME, which is where the first
    // key is written.
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", (root.str() + "/home").c_str());

    // Shows that no installation on the testing computer leaks in.
    EXPECT_FALSE(settings::KeyExists("QuorvelHome"));
    writeKey(root.path() / "home" / ".config", "/home/anna/.local/share/Quorvel");
    ASSERT_TRUE(ReadInstallPaths());
    EXPECT_EQ(InstallDir, "/home/anna/.local/share/Quorvel/");
    EXPECT_EQ(WavDir, "/home/anna/.local/share/Quorvel/WAV/");

    // The user's key is still in place, so the change to /opt/quorvel proves that the machine's
    // key wins.
    writeKey(root.path() / "etc-xdg", "/opt/quorvel");
    ASSERT_TRUE(ReadInstallPaths());
    EXPECT_EQ(InstallDir, "/opt/quorvel/");
    EXPECT_EQ(HlpDir, "/opt/quorvel/HLP/");
}

TEST(StartupPaths, RequiredListsHaveTheirSizesAndOrder)
{
    EXPECT_EQ(RequiredPictures().size(), 71u);
    ASSERT_EQ(RequiredSounds().size(), 65u);
    EXPECT_EQ(RequiredHelpFiles().size(), 28u);
    // The names are sorted character by character, not by number: J10 to J17 fill 18 to 25 before
    // J2 at 26, and N10 to N19 stand between N1 and N2. The order decides which missing file is
    // named.
    const auto& s = RequiredSounds();
    EXPECT_EQ(s[10], "CELLULAR.WAV");
    EXPECT_EQ(s[17], "J1.WAV");
    EXPECT_EQ(s[18], "J10.WAV");
    EXPECT_EQ(s[25], "J17.WAV");
    EXPECT_EQ(s[26], "J2.WAV");
    EXPECT_EQ(s[34], "JINGLE.WAV");
    EXPECT_EQ(s[36], "N1.WAV");
    EXPECT_EQ(s[47], "N2.WAV");
    EXPECT_EQ(s[48], "N20.WAV");
    EXPECT_EQ(s.back(), "WAHLTON.WAV");
}

struct MissingCase {
    std::vector<std::string> removed;  // relative paths
    // The file the message has to name; empty when nothing is missing.
    std::string named;
};

class CheckRequired : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CheckRequired, NamesTheFirstMissingFile)
{
    TempDir inst("inst");
    layOutInstallation(inst.path());
    for (const auto& r : GetParam().removed)
        fs::remove(inst.path() / r);
    BmpDir = (inst.path() / "BMP").string() + S;
    WavDir = (inst.path() / "WAV").string() + S;
    HlpDir = (inst.path() / "HLP").string() + S;
    MessageRecorder rec;
    bool ok = CheckRequiredFiles();
    if (GetParam().named.empty()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(rec.messages().empty());
        return;
    }
    EXPECT_FALSE(ok);
    // One message even when several files are missing.
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].kind, 1);
    // The breaks are line feed and then carriage return, the pair at which the message window
    // splits its text.
    EXPECT_EQ(rec.messages()[0].text,
              "Die Datei \"" + GetParam().named +
                  "\"\n\r konnte nicht gefunden werden.\n\rMöglicherweise fehlen noch weitere Dateien!\n\rDa die "
                  "korrekte Funktion des Programms \n\rdaher nicht garantiert werden kann,\n\rwird das Programm "
                  "beendet!");
}

// Pictures are checked before sounds, so Abdruck_1.bmp is named although 0.WAV is gone too. Within
// a list its order counts: hlp19 comes before tip9, and N20 before N3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRequired,
    ::testing::Values(MissingCase{{}, ""}, MissingCase{{"WAV/WAHLTON.WAV"}, "WAHLTON.WAV"},
                      MissingCase{{"WAV/0.WAV", "BMP/Abdruck_1.bmp"}, "Abdruck_1.bmp"},
                      MissingCase{{"HLP/tip9.rtf", "HLP/hlp19.rtf"}, "hlp19.rtf"},
                      MissingCase{{"WAV/N3.WAV", "WAV/N20.WAV"}, "N20.WAV"}));

TEST(StartupPaths, MediaNamesAreFoundIgnoringCase)
{
    TempDir inst("case");
    layOutInstallation(inst.path());
    // On a file system that tells case apart, the listed name no longer exists as spelled.
    fs::rename(inst.path() / "BMP" / "tueren2.bmp", inst.path() / "BMP" / "TUEREN2.BMP");
    BmpDir = (inst.path() / "BMP").string() + S;
    WavDir = (inst.path() / "WAV").string() + S;
    HlpDir = (inst.path() / "HLP").string() + S;
    EXPECT_EQ(FirstMissingRequiredFile(), "");
}

struct ArgCase {
    // As in main, the first entry is the program's name. No null pointer follows the last one, so
    // the count has to be respected.
    std::vector<const char*> args;
    bool testRun;
};

class TestRunArgument : public ::testing::TestWithParam<ArgCase> {};

TEST_P(TestRunArgument, OnlyExactFirstArgument)
{
    const auto& a = GetParam().args;
    EXPECT_EQ(IsTestRunArgument(static_cast<int>(a.size()), a.data()), GetParam().testRun);
}

// Only "tl" directly after the program name counts; what follows it does not matter.
INSTANTIATE_TEST_SUITE_P(Cases, TestRunArgument,
                         ::testing::Values(ArgCase{{"Quorvel", "tl"}, true}, ArgCase{{"Quorvel", "tl", "x"}, true},
                                           ArgCase{{"Quorvel", "TL"}, false}, ArgCase{{"Quorvel", "-tl"}, false},
                                           ArgCase{{"Quorvel", "x", "tl"}, false}, ArgCase{{"Quorvel"}, false}));
