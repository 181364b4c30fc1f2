/*
 * Shows a tip for a work area, either as lines written into the text view or as a page loaded from
 * a file. SetWorkArea has to come before the window is shown, because FormShow fetches that area's
 * last result and ShowTip passes it, with the number stored in TipNumbers, to tips::ChooseTip. A
 * change in the radio group leads to the same ShowTip for another area. The writing and clearing
 * methods share lines_, which decides whether a new line needs a paragraph of its own.
 */
#include "tips/ui/TSingleTipDlg.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "richtext/RichTextLimits.h"
#include "richtext/ui/TViewRichEdit.h"
#include "tips/TipChoice.h"
#include "tips/TipNumbers.h"
#include "users/Session.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/Scaling.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {
constexpr int kTopHeight = 46;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kMargin = 15;
const QColor kHeadingColor = ColorFromNumber(design::StatusColor);
const QColor kTipBackground(31, 73, 116);

// Cancelling gives an empty string, which testBtnClick takes as nothing to do.
QString defaultChooseFile(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Rich Text Files (*.rtf)", "all Files (*)"});
    dialog.selectNameFilter("Rich Text Files (*.rtf)");
    FitDialogToScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

TSingleTipDlg::TSingleTipDlg(QWidget* parent) : TForm(parent), chooseFile_(defaultChooseFile)
{
    setObjectName("SingleTipDlg");
    setWindowTitle("Tipps");

    pn_Top = new TPanel(this, 0, 0, design::Width, kTopHeight, 0);
    SetAlign(pn_Top, TAlign::Top);
    pn_Top->SetColor(kHeadingColor);
    pn_Top->SetFontColor(QColor(192, 192, 192));
    pn_Top->setFont(DesignFont("Comic Sans MS", 23, true));

    testBtn = new TButton(pn_Top, "Test: Datei laden", design::Width - 160 - kMargin, 8, 160, kButtonHeight);
    testBtn->setFont(DesignFont("Arial", 13, true));
    connect(testBtn, &QPushButton::clicked, this, &TSingleTipDlg::testBtnClick);

    RichEdit = new TViewRichEdit(this);
    RichEdit->setGeometry(0, kTopHeight, design::Width, design::Height - kTopHeight - design::StatusHeight);
    RichEdit->setFont(DesignFont("Comic Sans MS", 23, true));
    RichEdit->SetColors(kTipBackground, Qt::white);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    StatusPanel = MakeStatusStrip(this);
    XGroup = new TRadioGroup(StatusPanel, QString(), kMargin, 2, 520, design::StatusHeight - 4);
    XGroup->SetColumns(4);
    // The order matters: index i stands for work area i + 1, so "Bild-Fahndung" at index 1 is area
    // 2. XGroupClick and FormShow both rely on this.
    XGroup->SetItems({"Wort-Fahndung", "Bild-Fahndung", "Telefonvermittl.", "Memo-Protokoll"});
    XGroup->hide();
    connect(XGroup, &TRadioGroup::itemIndexChanged, this, &TSingleTipDlg::XGroupClick);

    OKBtn = new TButton(StatusPanel, "&Weiter", design::Width - kButtonWidth - kMargin,
                        (design::StatusHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    OKBtn->setFont(DesignFont("Arial", 13, true));
    OKBtn->SetModalResult(1);
    SetDefaultButton(OKBtn);
}

// The signed-in user's own record goes first; CurrentUserName serves when there is no such record.
QString TSingleTipDlg::detectiveName() const
{
    return ToQ(CurrentUser ? CurrentUser->Name : CurrentUserName);
}

void TSingleTipDlg::FormShow()
{
    XGroup->move(kMargin, XGroup->y());
    // Places the button from the strip's present width: a strip of 800 and a button of 100 give x
    // = 800 - 100 - 15 = 685.
    OKBtn->move(StatusPanel->width() - OKBtn->width() - kMargin, OKBtn->y());
    StatusPanel->SetCaption(QString());
    testBtn->setVisible(TestRun);

    // Results of an earlier showing must not linger, so each slot is reset and just the current
    // area gets a value. The other areas then count as having no result.
    for (double& v : ResultValues)
        v = kMissingDouble;
    // Guards the array index. With WorkArea still 0, nothing is looked up, the radio index becomes
    // -1, which XGroupClick ignores, and ShowTip works with a missing value.
    if (WorkArea >= 1 && WorkArea <= 4)
        ResultValues[WorkArea] = tips::ResultValue(WorkArea, SessionResults.get());

    ClearTip();
    XGroup->hide();
    XGroup->SetItemIndex(WorkArea - 1);
    // Called directly so that the tip does not depend on the radio group reporting a changed
    // index. ShowTip clears the view first, so a repeated call does not double the text.
    ShowTip(WorkArea);
}

bool TSingleTipDlg::FormKeyDown(QKeyEvent* event)
{
    // Escape puts the tip away, as "Weiter" does, ending the show as cancel.
    if (event->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return false;
}

void TSingleTipDlg::XGroupClick(int index)
{
    if (index >= 0)
        ShowTip(index + 1);
}

void TSingleTipDlg::ShowTip(int area)
{
    setWindowTitle(ToQ(tips::AreaName(area)));
    pn_Top->SetCaption(ToQ(tips::AreaHeading(area)));
    ClearTip();
    // Both arrays have five slots with 0 unused, so an area outside 1 to 4 must not index them; it
    // gets a missing value and tip number 0.
    bool known = area >= 1 && area <= 4;
    double value = known ? ResultValues[area] : kMissingDouble;
    int tipNumber = known ? TipNumbers[area] : 0;
    tips::tTipChoice choice = tips::ChooseTip(area, value, tipNumber);
    // A page file takes precedence: once one is named, the steps are not written.
    if (!choice.tipFile.empty()) {
        LoadTipFile(choice.tipFile);
        return;
    }
    for (const tips::tTipStep& step : choice.steps) {
        if (step.kind == tips::tTipStep::EmptyLine)
            AddEmptyLine();
        else
            AddTipLine(ToQ(step.text));
    }
}

void TSingleTipDlg::LoadTipFile(const std::string& fileName)
{
    // The installation's file names come from a world without case.
    std::string path = FindFileNoCase(HlpDir, fileName);
    // The size check comes before loading, so a page that is too large never reaches the view.
    // Either failure shows a message and leaves the view empty.
    if (std::string tooLarge = RichTextPageTooLarge(path); !tooLarge.empty()) {
        ShowMessage(std::string(kHelpRefusedText) + "\n" + tooLarge);
        ClearTip();
        return;
    }
    std::string error;
    if (!RichEdit->LoadFromFile(path, &error)) {
        ShowMessage("Fehler: " + error);
        ClearTip();
    }
}

void TSingleTipDlg::ClearTip()
{
    RichEdit->clear();
    lines_ = 0;
}

void TSingleTipDlg::appendLine(const QString& text)
{
    QTextCursor c(RichEdit->document());
    // A cleared document still has one empty paragraph, which the first line fills. Later lines
    // insert a paragraph first; without the test on lines_ each tip would begin with an extra
    // blank one.
    c.movePosition(QTextCursor::End);
    if (lines_ > 0)
        c.insertBlock();
    QTextBlockFormat block = c.blockFormat();
    block.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(block);
    // Table lines are plain, whatever style a loaded page left behind.
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setFontStrikeOut(false);
    c.insertText(text, plain);
    ++lines_;
}

void TSingleTipDlg::AddEmptyLine()
{
    appendLine(QString());
}

void TSingleTipDlg::AddTipLine(const QString& line)
{
    // Two calls after ClearTip give four paragraphs, empty, text, empty, text, and lines_ ends at
    // 4.
    AddEmptyLine();
    appendLine(ToQ(tips::ReplaceName(FromQ(line), FromQ(detectiveName()))));
}

void TSingleTipDlg::testBtnClick()
{
    QString file = chooseFile_ ? chooseFile_(this) : QString();
    if (file.isEmpty())
        return;
    std::string error;
    // After a successful load lines_ takes the page's paragraph count, which is at least 1, so a
    // line added later starts a new paragraph instead of running on from the page's last one.
    if (!RichEdit->LoadFromFile(FromQ(file), &error))
        ShowMessage(error.empty() ? std::string("Fehler") : "Fehler: " + error);
    else
        lines_ = RichEdit->document()->blockCount();
}
