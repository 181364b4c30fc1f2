/*
 * Lets the user pick one of three texts and turns the pick into Mode. SetItems only stores the
 * texts and FormShow puts them into the box, so they must be set before the window is shown.
 */
#include "span/ui/TChooseModeDlg.h"

#include "core/Messages.h"
#include "widgets/DesignFonts.h"
#include "widgets/TRadioGroup.h"

TChooseModeDlg::TChooseModeDlg(QWidget* parent) : TSpanChoiceDlg(parent)
{
    setObjectName("ChooseModeDlg");
    setWindowTitle("Art der Übung");
    Box = new TRadioGroup(this, "Bitte legen Sie die Art der Übung fest:", 150, 170, 500, 220);
    Box->setObjectName("Box");
    Box->setFont(DesignFont("Comic Sans MS", 21, true));
    Box->setStyleSheet("QGroupBox, QRadioButton { color: white; }");
    connect(Box, &TRadioGroup::itemIndexChanged, this, &TChooseModeDlg::BoxClick);
}

void TChooseModeDlg::SetItems(const QString& item1, const QString& item2, const QString& item3)
{
    items_ = QStringList{item1, item2, item3};
}

void TChooseModeDlg::FormShow()
{
    TSpanChoiceDlg::FormShow();
    Box->SetItems(items_);
    Box->SetItemIndex(-1);
    Mode = 0;
}

void TChooseModeDlg::BoxClick(int index)
{
    // Index 0 gives Mode 1 and index 2 gives 3; -1, no choice, gives 0, which OKBtnClick refuses.
    Mode = index >= 0 ? static_cast<std::uint16_t>(index + 1) : 0;
}

void TChooseModeDlg::OKBtnClick()
{
    if (Mode == 0) {
        XMsg("Bitte wählen Sie eine Übungsart aus!", mtWarning, mbOK);
        return;
    }
    SetModalResult(1);
}
