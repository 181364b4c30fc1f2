#pragma once
// The launcher's own reader of the installation's settings store: the
// registry under HKEY_LOCAL_MACHINE on Windows, elsewhere an INI file per key,
// looked for in the machine's folder first and then in the user's own (an
// installation made without administrator rights). QUORVEL_SETTINGS_DIR
// redirects the store to one folder of INI files on every platform (tests).
#include <QString>
#include <QStringList>

namespace autostart {

// "Software\Tessarin\Quorvel": written by the installer, beside the key the
// training program reads.
QString LauncherKeyPath();

// Folders of the INI files in the order a key is looked for:
// QUORVEL_SETTINGS_DIR alone when set; else the first folder of
// XDG_CONFIG_DIRS (else /etc/xdg), then XDG_CONFIG_HOME (else ~/.config) when
// there is a home folder. None on Windows without the redirection.
QStringList StoreDirectories();

// <folder>/Tessarin/Quorvel.conf for "Software\Tessarin\Quorvel": in the
// first folder that has the file, else in the first folder.
QString IniFileForKey(const QString& keyPath);

// The value "Path" of the launcher's key, trimmed of blanks and control
// characters; empty when the key or value is missing or cannot be read.
QString ReadInstallDir();

} // namespace autostart
