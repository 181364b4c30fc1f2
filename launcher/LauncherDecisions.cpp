/*
 * Turns plain strings into the launcher's paths and captions; the single disk access is the file
 * check in IsInstalled. ProgramFileName and InstallerFileName supply the platform's names, which
 * ProgramPath and InstallerPath join to a directory. IsInstalled tests the result of ProgramPath,
 * and its answer feeds MainButtonCaption. No function keeps state, so they can be called in any
 * order.
 */
#include "LauncherDecisions.h"

#include <QDir>
#include <QFileInfo>

namespace autostart {

namespace {
bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    // Qt hands out forward slashes on Windows; the registry holds backslashes.
    return c == u'\\' || c == u'/';
#else
    // Elsewhere a backslash is an ordinary file name character and must survive.
    return c == u'/';
#endif
}
} // namespace

QString InstallKeyPath(const QString& base, const QString& name)
{
    QString path = base;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    return path + name;
}

QString TrimBlanksAndControls(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    // The bound is begin, not 0: for "   " begin has already reached 3, so the loop stops at once
    // and the result is empty.
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

QString ProgramFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Quorvel.exe");
#else
    return QStringLiteral("Quorvel");
#endif
}

QString InstallerFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Setup_Q.exe");
#else
    return QStringLiteral("Setup_Q");
#endif
}

QString ProgramPath(const QString& installDir)
{
    return installDir + QDir::separator() + ProgramFileName();
}

QString InstallerPath(const QString& launcherDir)
{
    QString dir = launcherDir;
    // Needed for roots: "D:\" shrinks to "D:" and gives "D:\Setup_Q.exe", and "/" shrinks to
    // nothing and gives "/Setup_Q".
    while (!dir.isEmpty() && isSeparator(dir.back()))
        dir.chop(1);
    return dir + QDir::separator() + InstallerFileName();
}

bool IsInstalled(const QString& installDir)
{
    if (installDir.isEmpty())
        return false;
    QFileInfo program(ProgramPath(installDir));
    return program.exists() && program.isFile();
}

QString MainButtonCaption(bool installed)
{
    return installed ? kStartCaption : kInstallCaption;
}

} // namespace autostart
