/*
 * Gives the launcher tests an environment and a settings store of their own. The guard changes a
 * variable for the whole process and puts the old state back on destruction, so guards on one
 * variable must be nested. The fixture uses it to point the store at a temporary folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        // Copied before the change, as setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty means the variable was not set, and the destructor then removes it instead of setting
    // it to "".
    std::optional<std::string> old_;
};

// A settings store of its own in a temporary folder.
class LauncherStoreFixture : public ::testing::Test {
protected:
    // Declared before the guard, which needs its path.
    QTemporaryDir store;
    ScopedEnv redirect{"QUORVEL_SETTINGS_DIR", store.path().toStdString()};

    void SetUp() override { ASSERT_TRUE(store.isValid()); }

    void writeLauncherValue(const QString& name, const QString& value)
    {
        QDir().mkpath(store.path() + "/Tessarin");
        QSettings key(store.path() + "/Tessarin/Quorvel.conf", QSettings::IniFormat);
        key.setValue(name, value);
        key.sync();
        ASSERT_EQ(key.status(), QSettings::NoError);
    }
};
