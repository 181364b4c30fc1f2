/*
 * Builds a status strip with three buttons and turns each click into a virtual handler call, so a
 * derived dialog can replace what a button does. Two of the handlers end the dialog through the
 * modal result, the third shows the topic a derived dialog has set. The button positions depend on
 * the strip's current width, so they are computed on construction and again in FormShow.
 */
#include "span/ui/TSpanChoiceDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

namespace {
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 50;
} // namespace

TSpanChoiceDlg::TSpanChoiceDlg(QWidget* parent) : TForm(parent)
{
    SetColor(design::WindowColor);
    StatusPanel = MakeStatusStrip(this);
    StatusPanel->setObjectName("StatusPanel");
    const int top = (design::StatusHeight - kButtonHeight) / 2;
    HelpBtn = new TButton(StatusPanel, "&Hilfe", 0, top, kButtonWidth, kButtonHeight);
    CancelBtn = new TButton(StatusPanel, "&Zurück", 0, top, kButtonWidth, kButtonHeight);
    OKBtn = new TButton(StatusPanel, "&Weiter", 0, top, kButtonWidth, kButtonHeight);
    HelpBtn->setObjectName("HelpBtn");
    CancelBtn->setObjectName("CancelBtn");
    OKBtn->setObjectName("OKBtn");
    for (TButton* b : {HelpBtn, CancelBtn, OKBtn}) {
        b->SetFaceColor(ColorFromNumber(design::ButtonFaceColor));
        b->setFont(DesignFont("Arial", 13, true));
    }
    // The lambdas look up the virtual handler at click time, so overrides in derived dialogs take
    // effect although the connection is made in this constructor.
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    SetCancelButton(CancelBtn);
    SetDefaultButton(OKBtn);
    PlaceButtons();
}

void TSpanChoiceDlg::PlaceButtons()
{
    const int cancelLeft = StatusPanel->width() / 2 - CancelBtn->width() / 2;
    CancelBtn->move(cancelLeft, CancelBtn->y());
    // The gap grows with the strip: 50 pixels at the design width, 100 at twice that width.
    // Multiplying first keeps the integer division from losing the scale.
    HelpBtn->move(cancelLeft - kButtonGap * StatusPanel->width() / design::Width - HelpBtn->width(), HelpBtn->y());
    OKBtn->move(cancelLeft + CancelBtn->width() + kButtonGap * StatusPanel->width() / design::Width, OKBtn->y());
}

void TSpanChoiceDlg::FormShow()
{
    StatusPanel->SetCaption(QString());
    PlaceButtons();
}

void TSpanChoiceDlg::HelpBtnClick()
{
    ShowHelpTopic(helpTopic_);
}

void TSpanChoiceDlg::CancelBtnClick()
{
    SetModalResult(2);
}

void TSpanChoiceDlg::OKBtnClick()
{
    SetModalResult(1);
}
