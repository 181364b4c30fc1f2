#include "keeptrack/ui/TBmpErkl2Dlg.h"

#include "core/Messages.h"
#include "widgets/tViewMemo.h"

TBmpErkl2Dlg::TBmpErkl2Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "BmpErklaer2Dlg", mrBack, parent)
{
    setObjectName("BmpErkl2Dlg");
    CreateMemo(33, 40, 734, 464, 19, false, Qt::AlignLeft);
    // Shown until a set with introduction lines of its own is chosen.
    ReceiveIntroLines(tSetKind::Picture,
                      {"Neue Faxbilder gehen ein.", "", "Merken Sie sich zu jeder Bildgruppe stets die neuesten Faxe:",
                       "Sie werden nach einem der letzten Bilder gefragt!"});
}
