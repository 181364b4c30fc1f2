#include "LauncherSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace autostart;

namespace {
bool waitForFile(const QString& path)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(path) && t.elapsed() < 10000)
        QTest::qWait(20);
    return QFileInfo::exists(path);
}

QString writeScript(const QTemporaryDir& dir, const QString& name, const QString& marker, bool executable)
{
    QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QString("#!/bin/sh\npwd > '%1'\n").arg(marker).toUtf8());
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
    return path;
}
} // namespace

TEST(LauncherSystem, StartsAProgramInTheCurrentDirectoryWithoutWaiting)
{
    QTemporaryDir dir;
    QString saved = QDir::currentPath();
    QString marker = dir.filePath("ran");
    QString script = writeScript(dir, "Setup_Q", marker, true);
    ASSERT_TRUE(MakeCurrentDirectory(dir.path(), nullptr));
    EXPECT_TRUE(StartProgramDetached(script));
    QDir::setCurrent(saved);
    ASSERT_TRUE(waitForFile(marker));
    QFile f(marker);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(QDir(QString::fromLocal8Bit(f.readAll()).trimmed()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST(LauncherSystem, ScriptWithoutExecuteBitIsHandedToTheShell)
{
    QTemporaryDir dir;
    QString marker = dir.filePath("ran");
    QString script = writeScript(dir, "Setup_Q", marker, false);
    EXPECT_TRUE(StartProgramDetached(script));
    EXPECT_TRUE(waitForFile(marker));
}

TEST(LauncherSystem, MissingProgramFailsToStart)
{
    EXPECT_FALSE(StartProgramDetached("/nonexistent-folder/Setup_Q"));
}

TEST(LauncherSystem, FailedDirectoryChangeCarriesTheSystemText)
{
    QString saved = QDir::currentPath();
    QString error;
    EXPECT_FALSE(MakeCurrentDirectory("/nonexistent-folder/quorvel", &error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(ENOENT)));
    EXPECT_EQ(QDir::currentPath(), saved);
}
