/*
 * Ends the run by whichever of three ways comes first and makes the later ones skip the writing.
 * They share closingDone_, which is set before any service is called, and terminating_, which also
 * blocks a closing when no session took place.
 */
#include "app/ClosingSequence.h"

#include "app/AppServices.h"
#include "users/Session.h"

#include <QCoreApplication>

bool tClosingSequence::CloseQuery()
{
    if (terminating_ || closingDone_)
        return true;
    // Set ahead of the credits, so that a close or quit arriving while they are shown does not
    // write again.
    closingDone_ = true;
    if (closingOnError_)
        return true;
    if (Services().closingBegins)
        Services().closingBegins();
    writeResults(true);
    if (Services().showCredits)
        Services().showCredits();
    return true;
}

void tClosingSequence::writeResults(bool mayAsk)
{
    if (!noSave_ && !notLoggedIn_ && CurrentUser) {
        // When present, this service replaces the two steps below.
        if (Services().closeOutSession) {
            Services().closeOutSession(mayAsk);
            return;
        }
        // The user file is saved only after the results were written.
        bool written = Services().writeSessionResults && Services().writeSessionResults();
        if (written && Services().saveUserFile)
            Services().saveUserFile();
    }
}

void tClosingSequence::SeriesKept()
{
    if (noSave_ || notLoggedIn_ || closingDone_ || !CurrentUser)
        return;
    if (Services().journalSession)
        Services().journalSession();
}

void tClosingSequence::EndOnRequest()
{
    if (closingDone_ || terminating_) {
        if (Services().endAtOnce)
            Services().endAtOnce();
        return;
    }
    closingDone_ = true;
    terminating_ = true;
    if (Services().closingBegins)
        Services().closingBegins();
    if (!closingOnError_)
        writeResults(false);
    // Leaves every event loop, the modal ones of open dialogs too.
    if (Services().quit)
        Services().quit();
    else
        QCoreApplication::exit(0);
}

void tClosingSequence::FinishBeforeQuit()
{
    if (closingDone_ || terminating_)
        return;
    closingDone_ = true;
    if (!closingOnError_)
        writeResults(false);
}
