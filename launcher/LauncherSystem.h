#pragma once
// The few operating-system services the launcher needs besides the settings
// store: the current directory and starting a program without waiting.
#include <QString>

namespace autostart {

// Makes dir the process's current directory. On failure errorText receives
// the system's own error text.
bool MakeCurrentDirectory(const QString& dir, QString* errorText);

// Starts the program in workingDir with its window shown normally and
// returns at once; an empty workingDir leaves it the launcher's current
// directory. A shell script that cannot be executed directly (execute bits
// lost on a stick, a medium mounted without execution) is handed to /bin/sh.
bool StartProgramDetached(const QString& program, const QString& workingDir);

// The directory of the launcher's own program file.
QString LauncherDirectory();

} // namespace autostart
