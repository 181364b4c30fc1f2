/*
 * Checks the launcher's small decisions: how paths are joined and trimmed, whether the program
 * counts as installed and what the main button says. Apart from the installation check, which
 * needs real entries in a temporary folder, the functions are tested on plain strings.
 */
#include "LauncherDecisions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace autostart;

TEST(LauncherDecisions, KeyPathGetsExactlyOneBackslashBeforeTheName)
{
    EXPECT_EQ(InstallKeyPath("Software\\Tessarin", "Quorvel"), "Software\\Tessarin\\Quorvel");
    EXPECT_EQ(InstallKeyPath("Software\\Tessarin\\", "Quorvel"), "Software\\Tessarin\\Quorvel");
}

TEST(LauncherDecisions, TrimRemovesBlanksAndControlCharactersAtBothEndsOnly)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {"  /opt/quorvel  ", "/opt/quorvel"},
        {"\t/opt/quorvel\r\n", "/opt/quorvel"},
        {QString(QChar(0x01)) + "/opt/q" + QChar(0x1f), "/opt/q"},
        {" /home/anna/Mein Quorvel ", "/home/anna/Mein Quorvel"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanksAndControls(c.in), c.out) << c.in.toStdString();
}

TEST(LauncherDecisions, ProgramPathKeepsASeparatorTheDirectoryEndsIn)
{
    EXPECT_EQ(ProgramPath("/opt/quorvel"), "/opt/quorvel/Quorvel");
    // The directory is taken as it stands, so the separator doubles. InstallerPath below differs:
    // it reduces trailing separators to one.
    EXPECT_EQ(ProgramPath("/opt/quorvel/"), "/opt/quorvel//Quorvel");
}

TEST(LauncherDecisions, InstallerPathHasExactlyOneSeparator)
{
    struct Case {
        QString launcherDir, installer;
    };
    // The root directory is the edge case: its only slash must survive as the separator, giving
    // /Setup_Q.
    const Case cases[] = {
        {"/media/stick", "/media/stick/Setup_Q"},
        {"/media/stick/", "/media/stick/Setup_Q"},
        {"/media/stick///", "/media/stick/Setup_Q"},
        {"/", "/Setup_Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallerPath(c.launcherDir), c.installer) << c.launcherDir.toStdString();
}

TEST(LauncherDecisions, InstalledOnlyWhenTheProgramFileIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(IsInstalled(dir.path()));
    // A folder of the program's name is not the program.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Quorvel"));
    EXPECT_FALSE(IsInstalled(dir.path()));
    // The folder has to go first, because a file of the same name could not be created beside it.
    ASSERT_TRUE(QDir(dir.path()).rmdir("Quorvel"));
    QFile program(dir.filePath("Quorvel"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The file is empty and was never made executable; its presence alone must be enough.
    program.close();
    EXPECT_TRUE(IsInstalled(dir.path()));
    EXPECT_TRUE(IsInstalled(dir.path() + "/"));
    EXPECT_FALSE(IsInstalled(""));
}

TEST(LauncherDecisions, CaptionFollowsTheInstallation)
{
    EXPECT_EQ(MainButtonCaption(true), "&Starten");
    EXPECT_EQ(MainButtonCaption(false), "&Installieren");
}
