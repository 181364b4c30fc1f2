/*
 * Shows the current picture set as four columns, each a name panel above four pictures. The
 * constructor lays out the empty places; at every show FormShow refills them through
 * ShowSetOverview, whose callbacks hand each name and item to its place. When there is no current
 * set, the places keep what they held.
 */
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
// Clear of the window's top edge, above the names.
constexpr int kMemoTop = 4;
constexpr int kMemoHeight = 58;
} // namespace

TBmpErklaer3Dlg::TBmpErklaer3Dlg(QWidget* parent)
    : TKatIntroForm("Quorvel: Einleitung", "BmpErklaer3Dlg", mrBack, parent)
{
    setObjectName("BmpErklaer3Dlg");
    CreateMemo((design::Width - kMemoWidth) / 2, kMemoTop, kMemoWidth, kMemoHeight, 19, true, Qt::AlignHCenter, false);
    for (int k = 0; k < kCategories; ++k) {
        TPanel* name = new TPanel(this, kNameLefts[k], kNameTop, kNameWidth, kNameHeight, 0xFFFFFF);
        name->setFont(DesignFont("Arial", 16, true));
        name->SetFontColor(Qt::black);
        Panel[static_cast<std::size_t>(k)] = name;
        // Pictures run down a column before the next begins: category 2, item 1 is Image[9], at
        // left 434 and top 206.
        for (int i = 0; i < kItemsPerCategory; ++i)
            Image[static_cast<std::size_t>(k * kItemsPerCategory + i)] =
                new TPicture(this, kImageLefts[k], kImageTops[i], kImageSize, kImageSize);
    }
}

void TBmpErklaer3Dlg::FormShow()
{
    TKatIntroForm::FormShow();
    ShowSetOverview(
        tSetKind::Picture, [this](std::size_t k, const std::string& name) { Panel[k]->SetCaption(ToQ(name)); },
        [this](std::size_t i, const std::string& name) { Image[i]->LoadFromFile(BmpDir, name + ".bmp"); });
    // Measures the text, so it must follow ShowSetOverview, which writes it.
    FitMemoToBox();
    OKBtn->setFocus();
}
