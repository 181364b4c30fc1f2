/*
 * Lets the user pick the length of a series and keeps it for ExerciseCount(). FormShow rebuilds
 * the choices and clears the selection, and OKBtnClick turns the selected index into a number
 * through kCounts, closing the dialog only when something is selected.
 */
#include "keeptrack/ui/TLevelKatDlg.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/TButton.h"
#include "widgets/TRadioGroup.h"

#include <QKeyEvent>
#include <QLabel>

namespace {
constexpr int kGroupWidth = 233;
constexpr int kGroupHeight = 246;
// Runs parallel to the items built in FormShow: index 1 is "16 Übungen" and gives 16. The 2 comes
// last because its item exists only in a test run.
constexpr int kCounts[] = {8, 16, 32, 2};
} // namespace

TLevelKatDlg::TLevelKatDlg(QWidget* parent) : TKatIntroForm(" ", "LevelKatDlg", mrBack, parent)
{
    setObjectName("LevelKatDlg");
    Label1 = new QLabel(this);
    Label1->setGeometry(0, 110, design::Width, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(DesignFont("Comic Sans MS", 27, true));
    Label1->setStyleSheet("color: white;");
    LevelGroup = new TRadioGroup(this, QString(), (design::Width - kGroupWidth) / 2, 180, kGroupWidth, kGroupHeight);
    LevelGroup->setFont(DesignFont("Comic Sans MS", 21, true));
    LevelGroup->setStyleSheet("QGroupBox { color: white; } QRadioButton { color: white; }");
    // "&Weiter" checks the choice before it closes.
    OKBtn->SetModalResult(mrNone);
    connect(OKBtn, &QPushButton::clicked, this, &TLevelKatDlg::OKBtnClick);
}

void TLevelKatDlg::FormShow()
{
    PlaceButtons();
    Label1->setText(QString::fromUtf8("Bitte wählen Sie die Anzahl der Übungen:"));
    QStringList items{QString::fromUtf8(" 8 Übungen"), QString::fromUtf8("16 Übungen"),
                      QString::fromUtf8("32 Übungen")};
    if (TestRun)
        items << QString::fromUtf8("2 Übungen");
    LevelGroup->SetItems(items);
    // Forces a fresh choice at each show; exerciseCount_ keeps the earlier number until OK is
    // accepted.
    LevelGroup->SetItemIndex(-1);
}

bool TLevelKatDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    QWidget* focus = focusWidget();
    // Returning true consumes Esc, so the key does nothing while a control has the focus.
    if (focus && focus != this)
        return true;
    SetModalResult(mrCancel);
    return true;
}

void TLevelKatDlg::OKBtnClick()
{
    const int index = LevelGroup->ItemIndex();
    // Checked against the items shown, not the size of kCounts, so index 3 is refused outside a
    // test run.
    if (index < 0 || index >= LevelGroup->Items().size()) {
        XMsg("Bitte wählen Sie einen Schwierigkeitsgrad aus!", mtWarning, mbOK);
        return;
    }
    exerciseCount_ = static_cast<std::int16_t>(kCounts[index]);
    SetModalResult(mrOk);
}
