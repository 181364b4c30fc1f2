#include "LauncherStore.h"

#include "LauncherTestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace autostart;

TEST(LauncherStore, RedirectedStoreHoldsOneIniFilePerKey)
{
    ScopedEnv settings("QUORVEL_SETTINGS_DIR", "/tmp/store");
    EXPECT_EQ(StoreDirectory(), "/tmp/store");
    EXPECT_EQ(LauncherKeyPath(), "Software\\Tessarin\\Quorvel");
    EXPECT_EQ(IniFileForKey(LauncherKeyPath()), "/tmp/store/Tessarin/Quorvel.conf");
    EXPECT_EQ(IniFileForKey("Software\\Tessarin\\QuorvelHome"), "/tmp/store/Tessarin/QuorvelHome.conf");
}

TEST(LauncherStore, SystemScopeIsTheFirstXdgConfigFolder)
{
    ScopedEnv settings("QUORVEL_SETTINGS_DIR", std::nullopt);
    {
        ScopedEnv xdg("XDG_CONFIG_DIRS", "/etc/site:/etc/xdg");
        EXPECT_EQ(StoreDirectory(), "/etc/site");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_DIRS", std::nullopt);
        EXPECT_EQ(StoreDirectory(), "/etc/xdg");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_DIRS", "");
        EXPECT_EQ(StoreDirectory(), "/etc/xdg");
    }
}

TEST_F(LauncherStoreFixture, MissingKeyGivesAnEmptyInstallDir)
{
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, MissingValueGivesAnEmptyInstallDir)
{
    writeLauncherValue("Other", "/opt/quorvel");
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, PathIsReadTrimmed)
{
    writeLauncherValue("Path", "  /opt/Mein Quorvel\t ");
    EXPECT_EQ(ReadInstallDir(), "/opt/Mein Quorvel");
}

TEST_F(LauncherStoreFixture, KeyThatCannotBeReadGivesAnEmptyInstallDir)
{
    // A folder where the key's file should be.
    ASSERT_TRUE(QDir().mkpath(store.path() + "/Tessarin/Quorvel.conf"));
    EXPECT_EQ(ReadInstallDir(), "");
}

TEST_F(LauncherStoreFixture, ReadsTheLauncherKeyNotTheProgramKey)
{
    QSettings program(store.path() + "/Tessarin/QuorvelHome.conf", QSettings::IniFormat);
    program.setValue("Path", "/opt/elsewhere");
    program.sync();
    EXPECT_EQ(ReadInstallDir(), "");
}
