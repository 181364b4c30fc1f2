#include "keeptrack/ui/TBmpErkl2Dlg.h"

#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "widgets/Design.h"
#include "widgets/tViewMemo.h"

TBmpErkl2Dlg::TBmpErkl2Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "BmpErklaer2Dlg", mrBack, parent)
{
    setObjectName("BmpErkl2Dlg");
    CreateMemo(33, 40, 734, 464, 19, false, Qt::AlignLeft);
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
