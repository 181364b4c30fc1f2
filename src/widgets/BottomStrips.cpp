/*
 * Builds the two strips in design coordinates and later fits them to the window's real size.
 * Creation fixes the heights and the contents; PlaceBottomStrips then reads those heights back
 * from the widgets, so it can be called again after each size change.
 */
#include "widgets/BottomStrips.h"

#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QPalette>

namespace {
constexpr int kButtonHeight = 30;
constexpr int kChoiceWidth = 640;
} // namespace

tBottomStrips MakeBottomStrips(QWidget* window, int choiceHeight, int columns, const QStringList& items, int index)
{
    tBottomStrips s{};
    // With a choiceHeight of 60 the strip starts at 600 - 40 - 60 = 500; the group inside starts
    // at x = 80 and is 56 high, 2 pixels clear above and below.
    s.Choice = new TPanel(window, 0, design::Height - design::StatusHeight - choiceHeight, design::Width, choiceHeight,
                          design::StatusColor);
    s.Group =
        new TRadioGroup(s.Choice, QString(), (design::Width - kChoiceWidth) / 2, 2, kChoiceWidth, choiceHeight - 4);
    s.Group->setFont(DesignFont("Arial", 13, true));
    QPalette gp = s.Group->palette();
    gp.setColor(QPalette::WindowText, Qt::white);
    s.Group->setPalette(gp);
    s.Group->SetColumns(columns);
    s.Group->SetItems(items);
    s.Group->SetItemIndex(index);
    s.Status = MakeStatusStrip(window, TAlign::None);
    return s;
}

TButton* MakeStripButton(TPanel* status, const QString& caption)
{
    // The x of 0 is provisional; y is (40 - 30) / 2 = 5.
    auto* b = new TButton(status, caption, 0, (design::StatusHeight - kButtonHeight) / 2, kStripButtonWidth,
                          kButtonHeight, design::ButtonFaceColor);
    b->setFont(DesignFont("Arial", 13, true));
    return b;
}

int PlaceBottomStrips(QWidget* window, const tBottomStrips& strips)
{
    const int w = window->width();
    TPanel* status = strips.Status;
    TPanel* choice = strips.Choice;
    // The status strip goes first, since the choice strip is placed from its top: in a window 700
    // high, heights of 40 and 60 give tops of 660 and 600.
    status->setGeometry(0, window->height() - status->height(), w, status->height());
    choice->setGeometry(0, status->y() - choice->height(), w, choice->height());
    strips.Group->move((w - strips.Group->width()) / 2, (choice->height() - strips.Group->height()) / 2);
    return choice->y();
}
