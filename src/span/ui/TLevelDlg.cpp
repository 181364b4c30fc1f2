/*
 * Asks for the number of exercises and hands it over in TrialCount. Each showing fills the group
 * again with nothing chosen; OK then looks the chosen index up in kCounts, and going back leaves
 * 0.
 */
#include "span/ui/TLevelDlg.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/TRadioGroup.h"

#include <QLabel>

namespace {
// Same order as the items in FormShow: index 1 is 20 exercises. The last entry belongs to the item
// added only in a test run.
constexpr std::uint16_t kCounts[] = {10, 20, 30, 2};
}

TLevelDlg::TLevelDlg(QWidget* parent) : TSpanChoiceDlg(parent)
{
    setObjectName("LevelDlg");
    setWindowTitle(" ");
    SetHelpTopic("LevelDlg");
    Label1 = new QLabel("Bitte wählen Sie die Anzahl der Übungen:", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 90, design::Width, 50);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(DesignFont("Comic Sans MS", 27, true));
    Label1->setStyleSheet("color: white;");
    LevelGroup = new TRadioGroup(this, QString(), 250, 170, 300, 260);
    LevelGroup->setObjectName("LevelGroup");
    LevelGroup->setFont(DesignFont("Comic Sans MS", 21, true));
    LevelGroup->setStyleSheet("QGroupBox, QRadioButton { color: white; }");
}

void TLevelDlg::FormShow()
{
    TSpanChoiceDlg::FormShow();
    QStringList items{"10 Übungen", "20 Übungen", "30 Übungen"};
    if (TestRun)
        items << "2 Übungen";
    LevelGroup->SetItems(items);
    LevelGroup->SetItemIndex(-1);
    TrialCount = 0;
}

void TLevelDlg::OKBtnClick()
{
    const int index = LevelGroup->ItemIndex();
    // Nothing chosen gives -1. The upper check keeps the index to the items on show, so kCounts
    // must have at least as many entries.
    if (index < 0 || index >= LevelGroup->Items().size()) {
        XMsg("Bitte wählen Sie einen Schwierigkeitsgrad aus!", mtWarning, mbOK);
        return;
    }
    TrialCount = kCounts[index];
    SetModalResult(1);
}

void TLevelDlg::CancelBtnClick()
{
    TrialCount = 0;
    SetModalResult(2);
}
