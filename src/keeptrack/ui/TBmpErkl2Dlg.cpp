#include "keeptrack/ui/TBmpErkl2Dlg.h"

#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "widgets/QtStrings.h"
#include "widgets/tViewMemo.h"

TBmpErkl2Dlg::TBmpErkl2Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "BmpErklaer2Dlg", mrBack, parent)
{
    setObjectName("BmpErkl2Dlg");
    CreateMemo(33, 40, 734, 464, 19, false, Qt::AlignLeft);
    // Shown until a set with introduction lines of its own is chosen.
    SetIntroLines({"Neue Faxbilder gehen ein.", "", "Merken Sie sich zu jeder Bildgruppe stets die neuesten Faxe:", "Sie werden nach einem der letzten Bilder gefragt!"});
    SetIntroLinesReceiver(tSetKind::Picture, [this](const std::vector<std::string>& lines) { SetIntroLines(lines); });
}

TBmpErkl2Dlg::~TBmpErkl2Dlg()
{
    SetIntroLinesReceiver(tSetKind::Picture, {});
}

void TBmpErkl2Dlg::SetIntroLines(const std::vector<std::string>& lines)
{
    Memo1->Clear();
    for (const std::string& line : lines)
        Memo1->AddLine(ToQ(line));
}
