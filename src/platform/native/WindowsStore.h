#pragma once
// What the program reads from Windows, without Qt: string values under
// HKEY_LOCAL_MACHINE and the common documents folder. Texts are UTF-8.
#include <optional>
#include <string>

namespace win {
// True when HKEY_LOCAL_MACHINE\<subKey> exists and can be opened for reading.
bool LocalMachineKeyExists(const std::string& subKey);
// A string value (REG_SZ or REG_EXPAND_SZ, not expanded); nothing when the
// key or the value is missing or of another type.
std::optional<std::string> ReadLocalMachineString(const std::string& subKey, const std::string& name);
// The shell's common documents folder (special folder 46), empty when the
// shell knows none.
std::string CommonDocumentsFolder();
} // namespace win
