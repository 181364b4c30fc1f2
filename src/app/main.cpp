#include "app/Application.h"
#include "app/StartupPaths.h"
#include "app/TMainWin.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Paths.h"
#include "platform/FontWarmUp.h"
#include "platform/SingleInstance.h"
#include "widgets/Design.h"
#include "widgets/TxMsgDlg.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
void installLocaleFormatters()
{
    auto toQDateTime = [](double v) {
        DateParts p = DecodeDateTime(v);
        return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
    };
    SetDateFormatters(
        [toQDateTime](double v) {
            return QLocale::system().toString(toQDateTime(v).date(), QLocale::ShortFormat).toStdString();
        },
        [toQDateTime](double v) {
            return QLocale::system().toString(toQDateTime(v), QLocale::ShortFormat).toStdString();
        });
}
} // namespace

int main(int argc, char** argv)
{
    FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarin");
    InstallFontSubstitutes();
    InstallWindowMessageHandlers();
    installLocaleFormatters();

    TestRun = IsTestRunArgument(argc, argv);

    ProgramDir = ComputeProgramDir(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString());
    SingleInstance instance("Tessarin");
    if (instance.AnotherInstanceRuns())
        return 0;
    DataDir = ComputeDataDir(SharedDocumentsFolder(), ProgramDir);
    std::error_code ec;
    std::filesystem::current_path(ProgramDir, ec);
    if (ec) {
        ShowXMsgWindow("Fehler: " + ec.message(), 1, 4);
        return 1;
    }

    CreateStartForms();
    instance.SetWindowToRaise(Forms().MainWin);
    Forms().MainWin->show();
    int rc = app.exec();
    DestroyForms();
    // Everything is written and closed. Qt 6.4's PulseAudio engine can call
    // into a sound output that is gone while it is torn down at exit, so the
    // process ends here without running that teardown.
    std::fflush(nullptr);
    std::_Exit(rc);
}
