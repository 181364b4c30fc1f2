// Prints where the program and the launcher find the installation, each by
// its own reader of the settings store, in the environment it is started in:
//   program <Path of the program's key>
//   launcher <install directory of the launcher's key>
#include "LauncherStore.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::optional<std::string> program = settings::ReadString("QuorvelHome", "Path");
    std::printf("program %s\n", program ? program->c_str() : "");
    std::printf("launcher %s\n", autostart::ReadInstallDir().toUtf8().constData());
    return 0;
}
