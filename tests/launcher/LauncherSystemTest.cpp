/*
 * Runs the launcher's system calls for real: starting a detached program and changing the current
 * directory. Small shell scripts stand in for the program and write their working folder to a
 * marker file. Nothing waits for a detached script, so the tests poll for its marker and then
 * compare canonical paths.
 */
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
// Polls about every 20 ms for up to 10 s with events running. The last check decides, so a file
// that appears just at the deadline still counts.
bool waitForFile(const QString& path)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(path) && t.elapsed() < 10000)
        QTest::qWait(20);
    return QFileInfo::exists(path);
}

// The script writes its working folder beside the marker and renames it
// into place, so the marker never exists without its content.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QString& marker, bool executable)
{
    QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The marker path stands in single quotes in the script, so it must not contain one itself.
    f.write(QString("#!/bin/sh\npwd > '%1.part' && mv '%1.part' '%1'\n").arg(marker).toUtf8());
    f.close();
    // setPermissions replaces the whole set, so without ExeOwner nobody may execute the file, yet
    // the owner can still read it.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
    return path;
}

QString canonicalContent(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // pwd ends its line with a newline, which trimmed() removes. Empty text must be caught,
    // because QDir("") means the current folder and could match the expected one by accident.
    const QString text = QString::fromLocal8Bit(f.readAll()).trimmed();
    return text.isEmpty() ? QString() : QDir(text).canonicalPath();
}
} // namespace

// The program runs in the folder it is given, or in the launcher's current
// one when none is given; the launcher's own current folder stays.
TEST(LauncherSystem, StartsAProgramInItsWorkingDirectoryWithoutWaiting)
{
    QTemporaryDir dir;
    const QString current = QDir::currentPath();
    struct Case {
        QString workingDir, expected;
    };
    const Case cases[] = {{dir.path(), dir.path()}, {QString(), current}};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // A marker of its own for each case; with a shared one the second wait would end at once
        // on the first script's file.
        QString marker = dir.filePath(QString("ran%1").arg(n));
        QString script = writeScript(dir, QString("Setup_Q%1").arg(n), marker, true);
        EXPECT_TRUE(StartProgramDetached(script, c.workingDir));
        ASSERT_TRUE(waitForFile(marker));
        EXPECT_EQ(canonicalContent(marker), QDir(c.expected).canonicalPath()) << c.workingDir.toStdString();
        EXPECT_EQ(QDir::currentPath(), current);
    }
}

TEST(LauncherSystem, ScriptWithoutExecuteBitIsHandedToTheShell)
{
    QTemporaryDir dir;
    QString marker = dir.filePath("ran");
    // The system refuses to execute this file directly, so the marker can appear only if a shell
    // reads the script.
    QString script = writeScript(dir, "Setup_Q", marker, false);
    EXPECT_TRUE(StartProgramDetached(script, dir.path()));
    ASSERT_TRUE(waitForFile(marker));
    EXPECT_EQ(canonicalContent(marker), QDir(dir.path()).canonicalPath());
}

TEST(LauncherSystem, MissingProgramFailsToStart)
{
    EXPECT_FALSE(StartProgramDetached("/nonexistent-folder/Setup_Q", QString()));
}

TEST(LauncherSystem, FailedDirectoryChangeCarriesTheSystemText)
{
    QString saved = QDir::currentPath();
    QString error;
    EXPECT_FALSE(MakeCurrentDirectory("/nonexistent-folder/quorvel", &error));
    // The message must carry both the system's wording for ENOENT and its number.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(ENOENT)));
    EXPECT_EQ(QDir::currentPath(), saved);
}
