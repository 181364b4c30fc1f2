#pragma once
// The launcher's own reader of the installation's settings store: the
// registry under HKEY_LOCAL_MACHINE on Windows, elsewhere a system-scope INI
// file per key. QUORVEL_SETTINGS_DIR redirects the store to a folder of INI
// files on every platform (tests, installs without root).
#include <QString>

namespace autostart {

// "Software\Tessarin\Quorvel": written by the installer, beside the key the
// training program reads.
QString LauncherKeyPath();

// Folder of the INI files: QUORVEL_SETTINGS_DIR, else the first folder of
// XDG_CONFIG_DIRS, else /etc/xdg. Empty on Windows without the redirection.
QString StoreDirectory();

// <folder>/Tessarin/Quorvel.conf for "Software\Tessarin\Quorvel".
QString IniFileForKey(const QString& keyPath);

// The value "Path" of the launcher's key, trimmed of blanks and control
// characters; empty when the key or value is missing or cannot be read.
QString ReadInstallDir();

} // namespace autostart
