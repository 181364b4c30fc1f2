/*
 * Takes the program from launch to a logged-in main window. Run checks paths and media files, then
 * colour depth and screen size, shows the title and the door screen, and after a login has
 * AfterLogin prepare the session. It returns true only if the door screen gave mrOk. The screen
 * checks return nothing: a refusal sets ClosingOnError in the shared closing object, which Run
 * clears at the start and reads after them, and which also keeps the closing from writing results.
 */
#include "app/StartSequence.h"

#include "app/AppServices.h"
#include "app/ClosingSequence.h"
#include "app/StartupPaths.h"
#include "app/StartupTrace.h"
#include "app/TMainWin.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "users/Session.h"
#include "widgets/PaintHold.h"
#include "widgets/QtStrings.h"
#include "widgets/TPicture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <filesystem>

void tStartSequence::closeMediaPlayer()
{
    if (Services().closeMediaPlayer)
        Services().closeMediaPlayer();
}

bool tStartSequence::Run()
{
    win_.PrepareForStart();
    closing_.SetClosingOnError(false);

    if (!ReadInstallPaths()) {
        XMsg("Schwerwiegender Fehler: \n\rProgramm- Oder Verzeichnisinformationen nicht verfügbar.\n\rQuorvel kann "
             "nicht gestartet werden!",
             mtError, mbOK);
        // The closing shows the credits, scaled like every window.
        win_.ScaleAllForms();
        // ClosingOnError stays false on this path, unlike for missing media below, because
        // CloseQuery would otherwise leave before the credits.
        win_.PostClose();
        return false;
    }
    TraceStartup("media-check-begin");
    const bool mediaComplete = CheckRequiredFiles();
    TraceStartup("media-check-end");
    if (!mediaComplete) {
        win_.PostClose();
        closing_.SetClosingOnError(true);
        return false;
    }
    closeMediaPlayer();
    const std::string jingle = FindFileNoCase(WavDir, "Jingle.wav");
    // Needs both the file and the service; the answer is copied into the lambda below, which can
    // then call the service directly.
    const bool playJingle = FileExists(jingle) && Services().playJingle;

    closing_.SetNoSave(false);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a depth of 32 is assumed, which passes the check.
    CheckColorDepth(screen ? screen->depth() : 32);
    CheckScreenSize(win_.ScreenWidth(), win_.ScreenHeight());
    // Either of the two checks may have set this.
    if (closing_.ClosingOnError()) {
        // The close request takes effect now; nothing more is shown.
        return false;
    }

    win_.ScaleAllForms();
    win_.PlaceButtons();

    TPicture* background = win_.BackImage();
    background->hide();
    // The jingle starts, and the windows not needed yet are made, once the
    // title screen is on screen: starting the sound output and making the
    // windows would otherwise keep it from coming up.
    bool titleUp = false;
    // The title screen covers the main window: it is painted once the title
    // is up, not on the way there.
    HoldPainting(win_);
    // Handed to the title screen as a callback and also called directly afterwards; titleUp makes
    // sure the work is done once.
    auto whileTitleShown = [this, &titleUp, jingle, playJingle] {
        if (titleUp)
            return;
        titleUp = true;
        ResumePainting(win_);
        if (playJingle)
            Services().playJingle(jingle);
        if (Services().createRemainingWindows)
            Services().createRemainingWindows();
    };
    if (Services().showTitle)
        Services().showTitle(whileTitleShown);
    // Does nothing if the title screen has already made the call. Otherwise, for example without a
    // title service, painting is resumed and the remaining windows are created here, before the
    // door screen opens.
    whileTitleShown();
    // Loaded once the title screen is done: it is first seen after the login.
    background->LoadFromFile(BmpDir, "Tueren2.bmp");

    // Runs inside the door screen's modal loop, once it is on screen.
    QTimer::singleShot(0, &win_, [] { TraceStartup("door-ready"); });
    // A missing door screen counts as cancelled, so the program ends without a login.
    int result = Services().showDoorScreen ? Services().showDoorScreen() : mrCancel;
    if (result == mrOk) {
        background->show();
        Randomize();
        // The flag starts out true and blocks all writing; from here on the closing and the
        // journal may write.
        closing_.SetNotLoggedIn(false);
        // Must be set before AfterLogin, which compares it with the registration date.
        SessionStart = Now();
        win_.setWindowTitle("Quorvel");
        AfterLogin();
        return true;
    }
    closing_.SetNotLoggedIn(true);
    closeMediaPlayer();
    // Makes CloseQuery and FinishBeforeQuit return at once, so leaving the door screen brings
    // neither credits nor writing.
    closing_.SetTerminating();
    QCoreApplication::exit(0);
    return false;
}

bool tStartSequence::startAnyway(const std::string& text)
{
    // No and Cancel are treated alike: the closing is marked as an error and the main window is
    // asked to close.
    if (XMsg(text, mtConfirmation, mbYesNoCancel) == mrYes)
        return true;
    closing_.SetClosingOnError(true);
    win_.PostClose();
    return false;
}

void tStartSequence::CheckColorDepth(int bitsPerPixel)
{
    // A depth of 15 asks the user, 16 does not; zero or a negative value asks nothing either.
    if (bitsPerPixel <= 0 || bitsPerPixel >= 16)
        return;
    startAnyway("Hinweis: Die Systemeinstellungen für die Farbpalette sind geringer als 65536 Farben! Für eine "
                "optimale Darstellung der Bilder empfehlen wir, die Anzeige auf mindestens 65536 Farben "
                "umzustellen!\n\rEventuelle Verzerrungen der Farbdarstellungen können Folge  der derzeitigen "
                "Einstellungen sein!\n\r\n\rMöchten Sie das Programm trotzdem starten?");
}

void tStartSequence::CheckScreenSize(int width, int height)
{
    // Both sides must reach the design size: 800 x 600 just passes, 1024 x 599 asks.
    if (width >= 800 && height >= 600)
        return;
    startAnyway("Hinweis: Die Systemeinstellungen für die Bildschirmgröße entsprechen nicht der optimalen Größe für "
                "die Bilder in diesem Programm. Für eine optimale Darstellung der Bilder empfehlen wir, die Anzeige "
                "auf die Größe 800x600 anzupassen!\n\rEventuell verzerrte Darstellungen der Bilder können Folge der "
                "derzeitigen Einstellungen sein!\n\r\n\rMöchten Sie das Programm trotzdem starten?");
}

void tStartSequence::AfterLogin()
{
    if (!CurrentUser)
        return;
    win_.setWindowTitle(ToQ("Quorvel " + CurrentUser->Name));
    // Only the MonthKey values are compared, not the full dates, and equal keys pass.
    if (MonthKey(SessionStart) < MonthKey(CurrentUser->RegisteredOn)) {
        XMsg("Hinweis: das Datum wurde verändert! \n\rDer Benutzer " + CurrentUser->Name + " hat sich am " +
                 FormatShortDate(CurrentUser->RegisteredOn) +
                 " angemeldet, Ihr Rechner meldet als heutiges Datum "
                 "aber erst den " +
                 FormatShortDate(SessionStart) + "." + "\n\r" + "Durch dieses Problem können leider keine Ergebnisse " +
                 " mehr gespeichert werden, bis in Ihrer "
                 "Konfiguration das " +
                 " Anmeldedatum wieder erreicht ist oder " + " Sie das Datum entsprechend angepaßt haben!",
             mtWarning, mbOK);
        // The session goes on, but for this run both the journal and the writing at the end are
        // switched off.
        closing_.SetNoSave(true);
    }
    std::error_code ec;
    // The name is relative, so the working directory counts. With the error code the call does not
    // throw, and a failed lookup is reported like a missing file.
    if (!std::filesystem::exists("std.cfg", ec))
        XMsg("Achtung: die Dateistd.cfg konnte leider nicht gefunden werden.\n\rDie Aufgaben können nicht geladen "
             "werden!",
             mtError, mbOK);
    QCoreApplication::processEvents();
    // The doors refuse to run an exercise while this is null, so it has to exist before the user
    // can open one.
    SessionResults = std::make_unique<tSessionResults>();
    TakeSessionTotals(Summary);
}
