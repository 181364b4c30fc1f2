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

// Earlier sessions per work area, from the summary loaded at login.
inline double TeleSessionsTotal = 0.0;
inline double MemoSessionsTotal = 0.0;
inline double WortSessionsTotal = 0.0;
inline double BildSessionsTotal = 0.0;

// Tip number per work area (1 word, 2 picture, 3 telephone, 4 sequence),
// drawn each time an exercise window is about to open.
inline int TipNumbers[5] = {0, 0, 0, 0, 0};
