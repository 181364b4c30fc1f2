/*
 * Holds the rules both queries share. SetQuery names the series and target, and FindCategory,
 * called at show, clears the last answer and looks the column up again. The derived query sets
 * answered_ when it judges a choice; MayLeave then lets the user out, as it does when
 * unanswerable_ is set. MakeStrip must run before PlaceStrip, which moves the buttons it makes.
 */
#include "keeptrack/ui/TKatQueryForm.h"

#include "core/Messages.h"
#include "keeptrack/tKatSeries.h"
#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QKeyEvent>
#include <QLabel>

namespace {
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 30;
constexpr int kEdge = 50;
} // namespace

TKatQueryForm::TKatQueryForm(const Look& look, QWidget* parent) : TForm(parent), look_(look)
{
    setWindowTitle(" ");
}

void TKatQueryForm::MakeStrip()
{
    StatusPanel = MakeStatusStrip(this);
    HelpBtn = new TButton(StatusPanel, "&Hilfe", kEdge, 5, kButtonWidth, kButtonHeight);
    OKBtn = new TButton(StatusPanel, "&Weiter", 0, 5, kButtonWidth, kButtonHeight);
    OKBtn->setDefault(true);
    SetDefaultButton(OKBtn);
    connect(HelpBtn, &QPushButton::clicked, this, &TKatQueryForm::HelpBtnClick);
}

void TKatQueryForm::SetQuery(tKatSeries* series, const std::string& target, int column)
{
    series_ = series;
    target_ = target;
    column_ = column;
}

int TKatQueryForm::depth() const
{
    // Depth 1 stands in while no series is set.
    return series_ ? series_->Depth : 1;
}

void TKatQueryForm::SetLabelColor(QLabel* label, int colorNumber)
{
    label->setStyleSheet(QString("color: %1;").arg(ColorFromNumber(colorNumber).name()));
}

void TKatQueryForm::PlaceStrip()
{
    HelpBtn->move(kEdge, HelpBtn->y());
    OKBtn->move(StatusPanel->width() - OKBtn->width() - kEdge, OKBtn->y());
    StatusPanel->SetCaption(QString());
}

int TKatQueryForm::FindCategory()
{
    answered_ = false;
    unanswerable_ = false;
    // A missing series or set counts as an invalid category, column -1, and gets the same message.
    tConfig* set = series_ ? series_->Set.get() : nullptr;
    column_ = set ? CategoryOf(*set, target_) : -1;
    if (column_ < 0) {
        XMsg("ungültige Kategorie", mtError, mbOK);
        unanswerable_ = true;
    }
    return column_;
}

bool TKatQueryForm::MayLeave()
{
    if (answered_ || unanswerable_)
        return true;
    XMsg(look_.unansweredText, mtWarning, mbOK);
    return false;
}

bool TKatQueryForm::FormCloseQuery()
{
    if (!MayLeave())
        return false;
    // Closing the window gives the same result as "&Weiter", so the caller sees mrOk either way.
    SetModalResult(mrOk);
    return true;
}

bool TKatQueryForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

void TKatQueryForm::HelpBtnClick()
{
    ShowHelpTopic(look_.helpTopic);
}
