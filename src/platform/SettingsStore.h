#pragma once
// String values of the installation's settings store: the registry under
// HKEY_LOCAL_MACHINE on Windows, INI files elsewhere ("Software\Tessarin\<key>"
// becomes <folder>/Tessarin/<key>.conf). On Linux a key is looked for in the
// machine's folder first and then in the user's own, where an installation
// made without administrator rights registers itself. QUORVEL_SETTINGS_DIR
// redirects the store to one folder (tests).
#include <optional>
#include <string>
#include <vector>

namespace settings {
// True when the key exists.
bool KeyExists(const std::string& key);
// The value, or nothing when the key or the value is missing.
std::optional<std::string> ReadString(const std::string& key, const std::string& name);
// Written where the key is read from; a new key goes to the first folder.
bool WriteString(const std::string& key, const std::string& name, const std::string& value);
// Folders of the INI files, in the order keys are looked for (none on
// Windows): QUORVEL_SETTINGS_DIR alone when set; else the machine's folder
// (the first of XDG_CONFIG_DIRS, else /etc/xdg), then the user's
// (XDG_CONFIG_HOME, else ~/.config) when there is a home folder.
std::vector<std::string> StoreDirectories();
} // namespace settings
