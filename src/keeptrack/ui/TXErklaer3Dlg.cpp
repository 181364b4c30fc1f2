/*
 * Shows the categories of the word set as boxes side by side, each with a name panel above its
 * item panels. The constructor builds all the panels once and fills them with the example set;
 * FormShow then only replaces captions through the two callbacks it hands to ShowSetOverview. Both
 * therefore depend on the same panel order.
 */
#include "keeptrack/ui/TXErklaer3Dlg.h"

#include "core/Messages.h"
#include "keeptrack/CategorySets.h"
#include "widgets/DesignFonts.h"
#include "widgets/QtStrings.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/tViewMemo.h"

#include <QFrame>

namespace {
constexpr int kBoxLefts[] = {20, 211, 401, 592};
constexpr int kBoxTop = 134;
constexpr int kBoxWidth = 185;
constexpr int kBoxHeight = 300;
constexpr int kPanelLeft = 5;
constexpr int kPanelWidth = 174;
constexpr int kKatPanelTop = 30;
constexpr int kKatPanelHeight = 50;
// Relative to the box, like the other panel positions: the last item ends at 241 + 42 = 283,
// inside the box height of 300.
constexpr int kItemTops[] = {98, 146, 193, 241};
constexpr int kItemHeight = 42;
constexpr int kOddBoxColor = 10534738;
constexpr int kEvenBoxColor = 15792855;

// The example set shown until a set has been read.
const char* const kPlaceholder[4][5] = {
    {"Kleidung", "Mantel", "Sakko", "Weste", "Windjacke"},
    {"Stadt", "München", "Köln", "Frankfurt", "Berlin"},
    {"Auffälligkeiten", "Narbe", "Gips", "Mütze", "Sonnenbrille"},
    {"Haarfarbe", "schwarz", "braun", "blond", "grau"},
};
} // namespace

TXErklaer3Dlg::TXErklaer3Dlg(QWidget* parent) : TKatIntroForm("Quorvel: Einleitung", "XErklaer3Dlg", mrBack, parent)
{
    setObjectName("XErklaer3Dlg");
    CreateMemo(40, 20, 720, 100, 21, true, Qt::AlignHCenter);
    for (int k = 0; k < kCategories; ++k) {
        auto* box = new QFrame(this);
        box->setGeometry(kBoxLefts[k], kBoxTop, kBoxWidth, kBoxHeight);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setStyleSheet("QFrame { color: white; }");
        // Odd and even count the boxes from one, so k = 0 and k = 2 take the odd colour.
        const int color = k % 2 == 0 ? kOddBoxColor : kEvenBoxColor;
        TPanel* kat = new TPanel(box, kPanelLeft, kKatPanelTop, kPanelWidth, kKatPanelHeight, color);
        kat->setFont(DesignFont("Arial", 19, true));
        kat->SetFontColor(Qt::black);
        kat->SetFrame(TPanel::Bevel::Raised, TPanel::Bevel::None, 2, 0, true);
        kat->SetCaption(ToQ(kPlaceholder[k][0]));
        KatPanel[static_cast<std::size_t>(k)] = kat;
        for (int i = 0; i < kItemsPerCategory; ++i) {
            TPanel* item = new TPanel(box, kPanelLeft, kItemTops[i], kPanelWidth, kItemHeight, color);
            item->setFont(DesignFont("Arial", 16));
            item->SetFontColor(Qt::black);
            item->SetBevel(true);
            // Column 0 of the placeholder row is the category name, so item i stands in column i +
            // 1.
            item->SetCaption(ToQ(kPlaceholder[k][i + 1]));
            // Items are stored category by category: with four per category, item 3 of category 2
            // is at 2 * 4 + 3 = 11. The item callback in FormShow indexes the same array.
            Panel[static_cast<std::size_t>(k * kItemsPerCategory + i)] = item;
        }
    }
}

void TXErklaer3Dlg::FormShow()
{
    TKatIntroForm::FormShow();
    ShowSetOverview(
        tSetKind::Word, [this](std::size_t k, const std::string& name) { KatPanel[k]->SetCaption(ToQ(name)); },
        [this](std::size_t i, const std::string& text) { Panel[i]->SetCaption(ToQ(text)); });
    OKBtn->setFocus();
}
