#include "keeptrack/ui/TXErklaer2Dlg.h"

#include "core/Messages.h"
#include "widgets/tViewMemo.h"

TXErklaer2Dlg::TXErklaer2Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "XErklaer2Dlg", mrBack, parent)
{
    setObjectName("XErklaer2Dlg");
    CreateMemo(40, 30, 719, 500, 19, false, Qt::AlignLeft);
    // Shown until a set with introduction lines of its own is chosen.
    ReceiveIntroLines(tSetKind::Word, {"Neue Fahndungsmeldungen gehen ein.", "",
                                       "Merken Sie sich zu jedem Thema stets die neuesten Meldungen:",
                                       "Sie werden nach einer der letzten Meldungen gefragt!"});
}
