/*
 * Builds the frame that the introductions share: a strip with three buttons, and a memo that a
 * derived dialog creates with CreateMemo. That call must come before ReceiveIntroLines,
 * ShowSetOverview or FitMemoToBox, which write to or measure Memo1. The text can come through the
 * receiver registered for a set kind, or from the current set at show. "&Zurück" and "&Weiter"
 * close with their modal results, and Esc with mrCancel.
 */
#include "keeptrack/ui/TKatIntroForm.h"

#include "core/Messages.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/QtStrings.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/tViewMemo.h"

#include <QKeyEvent>
#include <QTextDocument>

TKatIntroForm::TKatIntroForm(const QString& caption, const QString& helpTopic, int backResult, QWidget* parent)
    : TForm(parent), helpTopic_(helpTopic)
{
    setWindowTitle(caption);
    StatusPanel = MakeStatusStrip(this);
    const QFont buttonFont = DesignFont("Arial", 13, true);
    HelpBtn = new TButton(StatusPanel, "&Hilfe", 0, 5, kButtonWidth, kButtonHeight);
    CancelBtn = new TButton(StatusPanel, "&Zurück", 0, 5, kButtonWidth, kButtonHeight);
    OKBtn = new TButton(StatusPanel, "&Weiter", 0, 5, kButtonWidth, kButtonHeight);
    for (TButton* b : {HelpBtn, CancelBtn, OKBtn})
        b->setFont(buttonFont);
    CancelBtn->SetModalResult(backResult);
    OKBtn->SetModalResult(mrOk);
    OKBtn->setDefault(true);
    SetDefaultButton(OKBtn);
    connect(HelpBtn, &QPushButton::clicked, this, &TKatIntroForm::HelpBtnClick);
    PlaceButtons();
}

TKatIntroForm::~TKatIntroForm()
{
    // The registered receiver holds this form's pointer; an empty one takes its place so that a
    // set read later does not call into a destroyed form.
    if (linesKind_)
        SetIntroLinesReceiver(*linesKind_, {});
}

void TKatIntroForm::ReceiveIntroLines(tSetKind kind, const std::vector<std::string>& defaults)
{
    SetIntroLines(defaults);
    linesKind_ = kind;
    SetIntroLinesReceiver(kind, [this](const std::vector<std::string>& lines) { SetIntroLines(lines); });
}

void TKatIntroForm::ShowSetOverview(tSetKind kind, const OverviewCell& category, const OverviewCell& item)
{
    Memo1->Clear();
    Memo1->AddLine(QString::fromUtf8("Die Fahndung konzentriert sich im Moment"));
    Memo1->AddLine(QString::fromUtf8("auf Zeugenaussagen zu folgenden Themen:"));
    std::shared_ptr<tConfig> set = CurrentSet(kind);
    // Without a set the two heading lines stay and no callback runs.
    if (!set)
        return;
    // A set larger than the overview shows what fits.
    for (int c = kFirstCategoryColumn; c <= set->ColCount && c - 1 <= kCategories; ++c) {
        // Turns table columns into places counted from 0; row 1 holds the category names.
        const auto k = static_cast<std::size_t>(c - kFirstCategoryColumn);
        category(k, set->Cells[1][c].Text);
        for (int r = kFirstItemRow; r <= set->RowCount && r - 2 <= kItemsPerCategory; ++r)
            item(k * kItemsPerCategory + static_cast<std::size_t>(r - kFirstItemRow), set->Cells[r][c].Text);
    }
}

void TKatIntroForm::SetIntroLines(const std::vector<std::string>& lines)
{
    Memo1->Clear();
    for (const std::string& line : lines)
        Memo1->AddLine(ToQ(line));
}

void TKatIntroForm::PlaceButtons()
{
    // On a strip 800 wide, with buttons of 130, "&Zurück" stands at 335, "&Hilfe" at 335 - 130 -
    // 50 = 155 and "&Weiter" at 335 + 130 + 50 = 515.
    const int cancelLeft = StatusPanel->width() / 2 - CancelBtn->width() / 2;
    CancelBtn->move(cancelLeft, CancelBtn->y());
    HelpBtn->move(cancelLeft - HelpBtn->width() - kButtonGap, HelpBtn->y());
    OKBtn->move(cancelLeft + CancelBtn->width() + kButtonGap, OKBtn->y());
}

void TKatIntroForm::FormShow()
{
    PlaceButtons();
    OKBtn->setFocus();
}

bool TKatIntroForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}

void TKatIntroForm::HelpBtnClick()
{
    ShowHelpTopic(helpTopic_);
}

tViewMemo* TKatIntroForm::CreateMemo(int x, int y, int w, int h, int pixelSize, bool bold, Qt::Alignment alignment,
                                     bool passFocus)
{
    Memo1 = new tViewMemo(this);
    Memo1->setGeometry(x, y, w, h);
    Memo1->setFont(DesignFont("Comic Sans MS", pixelSize, bold));
    Memo1->SetColors(ColorFromNumber(design::WindowColor), Qt::white);
    Memo1->SetLineAlignment(alignment);
    if (passFocus)
        Memo1->installEventFilter(this);
    return Memo1;
}

void TKatIntroForm::FitMemoToBox()
{
    // The font before any shrinking is kept once, so that each show starts from full size;
    // starting from Memo1->font() could make the text smaller from show to show.
    if (!memoFontKept_) {
        memoFont_ = Memo1->font();
        memoFontKept_ = true;
    }
    // Without the bar the viewport has its full width, which the line breaks measured below depend
    // on.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextDocument* doc = Memo1->document();
    doc->setDocumentMargin(0);
    QFont f = memoFont_;
    // A 19 pixel font may go down to 19 * 7 / 10 = 13; at that size the loop ends even if the text
    // is still too high.
    const int smallest = f.pixelSize() * 7 / 10;
    for (;;) {
        Memo1->setFont(f);
        doc->setTextWidth(Memo1->viewport()->width());
        if (f.pixelSize() <= smallest || doc->size().height() <= Memo1->height())
            break;
        f.setPixelSize(f.pixelSize() - 1);
    }
}

void TKatIntroForm::Memo1Enter()
{
    OKBtn->setFocus();
}

bool TKatIntroForm::eventFilter(QObject* watched, QEvent* event)
{
    // The memo hands the focus on at once, but the event itself still goes to the base.
    if (watched == Memo1 && event->type() == QEvent::FocusIn)
        Memo1Enter();
    return TForm::eventFilter(watched, event);
}
