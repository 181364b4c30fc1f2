#include "app/AppServices.h"
#include "app/Application.h"
#include "app/RaiseWindow.h"
#include "app/StartupPaths.h"
#include "app/TMainWin.h"
#include "app/TtitleDlg.h"
#include "widgets/DesignFonts.h"
#include "widgets/LocaleDates.h"
#include "widgets/QtTranslations.h"
#include "widgets/TxMsgDlg.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Durable.h"
#include "core/Paths.h"
#include "platform/FontWarmUp.h"
#include "platform/DataLocks.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationRequests.h"
#include "users/SessionJournal.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSessionManager>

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
            const QLocale l = QLocale::system();
            return l.toString(toQDateTime(v).date(), ShortDateFormat(l)).toStdString();
        },
        [toQDateTime](double v) {
            const QLocale l = QLocale::system();
            return l.toString(toQDateTime(v), ShortDateTimeFormat(l)).toStdString();
        });
}
// No atomic write takes this long.
constexpr int kLeftoverMinAgeSeconds = 120;

// Signals and the end of the desktop session end the program as its Exit
// button does, minus questions and credits.
void installEndRequests(QApplication& app, TMainWin* mainWin)
{
    auto* requests = new TerminationRequests(&app);
    QObject::connect(requests, &TerminationRequests::requested, mainWin, &TMainWin::EndOnRequest);
#ifndef Q_OS_WIN
    QObject::connect(&app, &QGuiApplication::commitDataRequest, mainWin, [mainWin](QSessionManager&) {
        // Not within the session manager's call: right after it.
        QMetaObject::invokeMethod(mainWin, &TMainWin::EndOnRequest, Qt::QueuedConnection);
    });
#endif
    // On Windows the question (WM_QUERYENDSESSION) only asks; another
    // program may still refuse. The end itself comes as a termination
    // request.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, mainWin, &TMainWin::FinishBeforeQuit);
    Services().closingBegins = [] { TerminationRequests::EndAtOnceFromNowOn(); };
    Services().endAtOnce = [] { std::_Exit(0); };
}
} // namespace

int main(int argc, char** argv)
{
    FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarin");
    InstallFontSubstitutes();
    InstallQtTranslations(app);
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
        ShowXMsgWindow("Fehler: " + SystemErrorText(ec), 1, 4);
        return 1;
    }

    // What writes cut short by a crash left; younger ones may be another
    // program's writes under way on a shared folder.
    RemoveAtomicWriteLeftovers(DataDir, kLeftoverMinAgeSeconds);
    // Where results go that the data folder cannot take.
    SetSafeKeepingFolder(SafeKeepingFolder());

    // The title screen's pictures are read and decoded while the first
    // windows are made; the start sequence reads the paths again and says
    // what is wrong with them.
    if (ReadInstallPaths())
        TtitleDlg::PreloadPictures();

    TMainWin* mainWin = CreateStartForms().MainWin;
    QObject::connect(&instance, &SingleInstance::RaiseRequested, mainWin, [mainWin] { RaiseToFront(mainWin); });
    installEndRequests(app, mainWin);
    mainWin->show();
    int rc = app.exec();
    DestroyForms();
    datalocks::ReleaseDetective();
    // Everything is written and closed. Qt 6.4's PulseAudio engine can call
    // into a sound output that is gone while it is torn down at exit, so the
    // process ends here without running that teardown.
    std::fflush(nullptr);
    std::_Exit(rc);
}
