#include "keeptrack/ui/TBmpErklaer3Dlg.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"
#include "widgets/tViewMemo.h"

namespace {
constexpr int kNameLefts[] = {55, 231, 407, 583};
constexpr int kNameTop = 64;
constexpr int kNameWidth = 160;
constexpr int kNameHeight = 27;
constexpr int kImageLefts[] = {82, 258, 434, 610};
constexpr int kImageTops[] = {95, 206, 317, 428};
constexpr int kImageSize = 105;
constexpr int kMemoWidth = 553;
constexpr int kMemoHeight = 61;
} // namespace

TBmpErklaer3Dlg::TBmpErklaer3Dlg(QWidget* parent)
    : TKatIntroForm("Quorvel: Einleitung", "BmpErklaer3Dlg", mrBack, parent)
{
    setObjectName("BmpErklaer3Dlg");
    CreateMemo((design::Width - kMemoWidth) / 2, 0, kMemoWidth, kMemoHeight, 19, true, Qt::AlignHCenter, false);
    for (int k = 0; k < kCategories; ++k) {
        TPanel* name = new TPanel(this, kNameLefts[k], kNameTop, kNameWidth, kNameHeight, 0xFFFFFF);
        name->setFont(DesignFont("Arial", 16, true));
        name->SetFontColor(Qt::black);
        Panel[static_cast<std::size_t>(k)] = name;
        for (int i = 0; i < kItemsPerCategory; ++i)
            Image[static_cast<std::size_t>(k * kItemsPerCategory + i)] =
                new TPicture(this, kImageLefts[k], kImageTops[i], kImageSize, kImageSize);
    }
}

void TBmpErklaer3Dlg::FormShow()
{
    TKatIntroForm::FormShow();
    Memo1->Clear();
    Memo1->AddLine(QString::fromUtf8("Die Fahndung konzentriert sich im Moment"));
    Memo1->AddLine(QString::fromUtf8("auf Zeugenaussagen zu folgenden Themen:"));
    std::shared_ptr<tConfig> set = CurrentPictureSet();
    if (set) {
        for (int c = kFirstCategoryColumn; c <= set->ColCount && c - 1 <= kCategories; ++c) {
            Panel[static_cast<std::size_t>(c - 2)]->SetCaption(ToQ(set->Cells[1][c].Text));
            for (int r = kFirstItemRow; r <= set->RowCount && r - 2 <= kItemsPerCategory; ++r)
                Image[static_cast<std::size_t>((c - 2) * kItemsPerCategory + (r - 3))]->LoadFromFile(
                    BmpDir, set->Cells[r][c].Text + ".bmp");
        }
    }
    OKBtn->setFocus();
}
