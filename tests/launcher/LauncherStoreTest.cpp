/*
 * Checks where the launcher looks for its settings and which install directory it reads from them.
 * Environment variables decide the folders: QUORVEL_SETTINGS_DIR redirects to a single folder,
 * otherwise a machine folder comes first and the user's folder second. The key is then mapped to
 * an ini file in such a folder and its Path value is read. The environment belongs to the whole
 * process, so the tests change it through scoped guards and keep written files in temporary
 * folders.
 */
#include "LauncherStore.h"

#include "LauncherTestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <optional>
#include <string>

using namespace autostart;

TEST(LauncherStore, RedirectedStoreHoldsOneIniFilePerKey)
{
    // In the expected paths the leading "Software" of the key is dropped, the middle part becomes
    // a folder and the last part the file name with ".conf".
    ScopedEnv settings("QUORVEL_SETTINGS_DIR", "/tmp/store");
    EXPECT_EQ(StoreDirectories(), QStringList{"/tmp/store"});
    EXPECT_EQ(LauncherKeyPath(), "Software\\Tessarin\\Quorvel");
    EXPECT_EQ(IniFileForKey(LauncherKeyPath()), "/tmp/store/Tessarin/Quorvel.conf");
    EXPECT_EQ(IniFileForKey("Software\\Tessarin\\QuorvelHome"), "/tmp/store/Tessarin/QuorvelHome.conf");
}

TEST(LauncherStore, MachineFolderFirstThenTheUsersOwn)
{
    struct Case {
        // nullopt removes the variable while "" sets it to empty; the cases below need both.
        std::optional<std::string> configDirs, configHome, home;
        QStringList folders;
    };
    // Of "/etc/site:/etc/xdg" just the first folder counts. An empty list falls back to /etc/xdg
    // like an unset one, and a user folder equal to the machine folder is listed once.
    const Case cases[] = {
        {"/etc/site:/etc/xdg", std::nullopt, "/home/anna", {"/etc/site", "/home/anna/.config"}},
        {std::nullopt, std::nullopt, "/home/anna", {"/etc/xdg", "/home/anna/.config"}},
        {"", "/home/anna/Einstellungen", "/home/anna", {"/etc/xdg", "/home/anna/Einstellungen"}},
        // Relative values are no folders; without a home there is no user folder.
        {std::nullopt, "rel", "/home/anna", {"/etc/xdg", "/home/anna/.config"}},
        {std::nullopt, std::nullopt, std::nullopt, {"/etc/xdg"}},
        {std::nullopt, std::nullopt, "", {"/etc/xdg"}},
        {std::nullopt, "/etc/xdg", std::nullopt, {"/etc/xdg"}},
    };
    // A redirection inherited from outside would replace both folders, so it is removed first.
    ScopedEnv settings("QUORVEL_SETTINGS_DIR", std::nullopt);
    for (const Case& c : cases) {
        // These guards live for one round, so no case sees the values of the one before.
        ScopedEnv dirs("XDG_CONFIG_DIRS", c.configDirs);
        ScopedEnv configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(StoreDirectories(), c.folders) << c.folders.join(' ').toStdString();
    }
}

// A machine folder and a home of their own in a temporary folder, no redirection.
class LauncherTwoStores : public ::testing::Test {
protected:
    // Must stay the first member: the guards below build their values from root.path(), and
    // members are initialised in order of declaration.
    QTemporaryDir root;
    ScopedEnv noRedirect{"QUORVEL_SETTINGS_DIR", std::nullopt};
    ScopedEnv machine{"XDG_CONFIG_DIRS", (root.path() + "/etc-xdg").toStdString()};
    ScopedEnv configHome{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv home{"HOME", (root.path() + "/home").toStdString()};

    void write(const QString& folder, const QString& path)
    {
        QDir().mkpath(folder + "/Tessarin");
        QSettings key(folder + "/Tessarin/Quorvel.conf", QSettings::IniFormat);
        key.setValue("Path", path);
        // Writes the file now, so that status() reports a failed write here and the reader finds
        // the value on disk.
        key.sync();
        ASSERT_EQ(key.status(), QSettings::NoError);
    }
    QString machineFolder() const { return root.path() + "/etc-xdg"; }
    QString userFolder() const { return root.path() + "/home/.config"; }
};

TEST_F(LauncherTwoStores, InstallationOfTheUserIsFoundWithoutAnySetting)
{
    // Neither folder has a file yet; that gives an empty directory, not an error.
    EXPECT_EQ(ReadInstallDir(), "");
    write(userFolder(), root.path() + "/home/.local/share/Quorvel");
    EXPECT_EQ(IniFileForKey(LauncherKeyPath()), userFolder() + "/Tessarin/Quorvel.conf");
    EXPECT_EQ(ReadInstallDir(), root.path() + "/home/.local/share/Quorvel");
}

TEST_F(LauncherTwoStores, MachineWideInstallationComesFirst)
{
    // Both files hold a Path, so the result shows precedence and not merely which file exists.
    write(userFolder(), "/home/anna/.local/share/Quorvel");
    write(machineFolder(), "/opt/quorvel");
    EXPECT_EQ(ReadInstallDir(), "/opt/quorvel");
}

TEST_F(LauncherStoreFixture, MissingKeyGivesAnEmptyInstallDir)
{
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, MissingValueGivesAnEmptyInstallDir)
{
    // The file exists here but lacks Path, unlike in the test before.
    writeLauncherValue("Other", "/opt/quorvel");
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, PathIsReadTrimmed)
{
    // Blanks and the tab go at both ends; the blank inside "Mein Quorvel" must stay.
    writeLauncherValue("Path", "  /opt/Mein Quorvel\t ");
    EXPECT_EQ(ReadInstallDir(), "/opt/Mein Quorvel");
}

TEST_F(LauncherStoreFixture, KeyThatCannotBeReadGivesAnEmptyInstallDir)
{
    // A folder where the key's file should be.
    ASSERT_TRUE(QDir().mkpath(store.path() + "/Tessarin/Quorvel.conf"));
    // The path exists but cannot be opened as a file, and the result is the same as for a missing
    // key.
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, ReadsTheLauncherKeyNotTheProgramKey)
{
    // The neighbouring file uses the same value name, Path, so a mix-up of the two keys would show
    // as "/opt/elsewhere".
    QSettings program(store.path() + "/Tessarin/QuorvelHome.conf", QSettings::IniFormat);
    program.setValue("Path", "/opt/elsewhere");
    program.sync();
    EXPECT_EQ(ReadInstallDir(), "");
}
