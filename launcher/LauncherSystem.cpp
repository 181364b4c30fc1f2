/*
 * Wraps the system calls behind the launcher's two actions: changing the current directory and
 * starting a program that outlives the launcher. THaupt takes the first two functions as its
 * replaceable defaults, so their signatures must keep matching its StartProgram and
 * ChangeDirectory types. Both report failure by returning false.
 */
#include "LauncherSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace autostart {

bool MakeCurrentDirectory(const QString& dir, QString* errorText)
{
#ifdef Q_OS_WIN
    if (SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(dir).utf16())))
        return true;
    // Read straight after the failed call, since a later system call could overwrite the code;
    // errno below is saved for the same reason.
    DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    // The system allocates the text and stores its address in buffer, hence the cast and the
    // LocalFree. If no text is found buffer stays null, which LocalFree accepts. Inserts are
    // ignored because no arguments are passed for them.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = buffer ? QString::fromWCharArray(buffer).trimmed() : QString();
    LocalFree(buffer);
#else
    if (::chdir(QFile::encodeName(dir).constData()) == 0)
        return true;
    int code = errno;
    QString text = QString::fromLocal8Bit(std::strerror(code));
#endif
    // The text is filled in last, so a percent sign in it is not taken for a placeholder.
    if (errorText)
        *errorText = QStringLiteral("Systemfehler. Code: %1.\n%2").arg(code).arg(text);
    return false;
}

bool StartProgramDetached(const QString& program, const QString& workingDir)
{
    QString native = QDir::toNativeSeparators(program);
    if (QProcess::startDetached(native, {}, workingDir))
        return true;
#ifndef Q_OS_WIN
    // A medium on a stick may have lost the execute bits or be mounted
    // without execution; a shell script still runs through the shell.
    QFile file(program);
    // Only a file beginning with "#!" goes to the shell; a binary that failed to start is reported
    // as a failure.
    if (file.open(QIODevice::ReadOnly) && file.read(2) == "#!")
        return QProcess::startDetached(QStringLiteral("/bin/sh"), {native}, workingDir);
#endif
    return false;
}

QString LauncherDirectory()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace autostart
