#include "keeptrack/ui/TXErklaer2Dlg.h"

#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "widgets/QtStrings.h"
#include "widgets/tViewMemo.h"

TXErklaer2Dlg::TXErklaer2Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "XErklaer2Dlg", mrBack, parent)
{
    setObjectName("XErklaer2Dlg");
    CreateMemo(40, 30, 719, 500, 19, false, Qt::AlignLeft);
    // Shown until a set with introduction lines of its own is chosen.
    SetIntroLines({"Neue Fahndungsmeldungen gehen ein.", "", "Merken Sie sich zu jedem Thema stets die neuesten Meldungen:", "Sie werden nach einer der letzten Meldungen gefragt!"});
    SetIntroLinesReceiver(tSetKind::Word, [this](const std::vector<std::string>& lines) { SetIntroLines(lines); });
}

TXErklaer2Dlg::~TXErklaer2Dlg()
{
    SetIntroLinesReceiver(tSetKind::Word, {});
}

void TXErklaer2Dlg::SetIntroLines(const std::vector<std::string>& lines)
{
    Memo1->Clear();
    for (const std::string& line : lines)
        Memo1->AddLine(ToQ(line));
}
