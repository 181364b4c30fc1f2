#pragma once
// The launcher's decisions, kept apart from its window so each can be tried
// with plain strings: where the installed program and the installer are, and
// what the main button offers.
#include <QString>

namespace autostart {

// Registry path below the root key: base, one backslash, name.
QString InstallKeyPath(const QString& base, const QString& name);

// Blanks and control characters removed at both ends (everything up to U+0020).
QString TrimBlanksAndControls(const QString& s);

// "Quorvel.exe" on Windows, "Quorvel" elsewhere.
QString ProgramFileName();
// "Setup_Q.exe" on Windows, "Setup_Q" elsewhere.
QString InstallerFileName();

// Install directory, one separator, program file. A separator the directory
// already ends in stays, so the result may hold a doubled separator; the file
// system reads that as one.
QString ProgramPath(const QString& installDir);

// Launcher directory with every trailing separator removed, one separator,
// installer file.
QString InstallerPath(const QString& launcherDir);

// The program file exists in the install directory. An empty directory means
// nothing is installed (it must not turn into a test at the file system root).
bool IsInstalled(const QString& installDir);

inline const QString kStartCaption = QStringLiteral("&Starten");
inline const QString kInstallCaption = QStringLiteral("&Installieren");
inline const QString kEndCaption = QStringLiteral("&Beenden");

QString MainButtonCaption(bool installed);

} // namespace autostart
