#pragma once
// String values of the installation's settings store: the registry under
// HKEY_LOCAL_MACHINE on Windows, system-scope INI files elsewhere
// ("Software\Tessarin\<key>" becomes organisation "Tessarin", application
// <key>). QUORVEL_SETTINGS_DIR redirects the store (tests, user installs).
#include <optional>
#include <string>

namespace settings {
// True when the key exists.
bool KeyExists(const std::string& key);
// The value, or nothing when the key or the value is missing.
std::optional<std::string> ReadString(const std::string& key, const std::string& name);
bool WriteString(const std::string& key, const std::string& name, const std::string& value);
// Folder of the INI files (empty on Windows).
std::string StoreDirectory();
} // namespace settings
