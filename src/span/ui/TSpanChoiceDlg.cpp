#include "span/ui/TSpanChoiceDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

namespace {
constexpr int kStatusHeight = 40;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 50;
const QColor kButtonFace(205, 224, 241);
} // namespace

TSpanChoiceDlg::TSpanChoiceDlg(QWidget* parent) : TForm(parent)
{
    SetColor(design::WindowColor);
    StatusPanel =
        new TPanel(this, 0, design::Height - kStatusHeight, design::Width, kStatusHeight, design::StatusColor);
    SetAlign(StatusPanel, TAlign::Bottom);
    StatusPanel->setObjectName("StatusPanel");
    const int top = (kStatusHeight - kButtonHeight) / 2;
    HelpBtn = new TButton(StatusPanel, "&Hilfe", 0, top, kButtonWidth, kButtonHeight);
    CancelBtn = new TButton(StatusPanel, "&Zurück", 0, top, kButtonWidth, kButtonHeight);
    OKBtn = new TButton(StatusPanel, "&Weiter", 0, top, kButtonWidth, kButtonHeight);
    HelpBtn->setObjectName("HelpBtn");
    CancelBtn->setObjectName("CancelBtn");
    OKBtn->setObjectName("OKBtn");
    for (TButton* b : {HelpBtn, CancelBtn, OKBtn}) {
        b->SetFaceColor(kButtonFace);
        b->setFont(DesignFont("Arial", 13, true));
    }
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
