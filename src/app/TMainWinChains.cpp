// The work areas behind the four doors.
#include "app/Chains.h"
#include "app/TMainWin.h"
#include "app/ui/TPicture.h"
#include "core/Messages.h"
#include "users/Session.h"

namespace {
// This notice is all that any of the four work areas does here: no exercise opens and no result is
// recorded.
void notAvailable()
{
    XMsg("Dieser Arbeitsbereich ist in dieser Version noch nicht verfügbar.", mtInformation, mbOK);
}
} // namespace

void TMainWin::Image1Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    SpurensicherungClick();
}

void TMainWin::Image2Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    FestnahmeClick();
}

void TMainWin::Image3Click()
{
    if (!guardLoggedIn())
        return;
    // RunTeleChain returns false here, so the background stays; the other three doors hide it
    // before their notice appears.
    if (RunTeleChain())
        backImage_->hide();
}

void TMainWin::Image4Click()
{
    if (!guardLoggedIn())
        return;
    backImage_->hide();
    RunMemoChain();
}

void TMainWin::SpurensicherungClick()
{
    // The background is already hidden when this appears; the window's paintEvent shows it again.
    notAvailable();
}

void TMainWin::FestnahmeClick()
{
    notAvailable();
}

bool TMainWin::RunTeleChain()
{
    notAvailable();
    return false;
}

bool TMainWin::RunMemoChain()
{
    notAvailable();
    return false;
}
