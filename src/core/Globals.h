#pragma once
// Process-wide values of the shell, set once during start and read by the
// exercises and result displays.
#include <string>

// Fast demonstration run (first command-line argument "tl").
inline bool TestRun = false;
// 26.8 divided by the width of "XXX" in the main window's font.
inline double FontScale = 1.0;
// Moment of login, days since 30.12.1899.
inline double SessionStart = 0.0;

// Directories, each ending in the platform separator.
inline std::string ProgramDir;
inline std::string DataDir;
inline std::string InstallDir;
inline std::string WavDir;
inline std::string BmpDir;
inline std::string HlpDir;
