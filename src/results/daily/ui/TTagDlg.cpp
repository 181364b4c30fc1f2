/*
 * Lets the user switch between two feedback panels that lie on top of each other in one client
 * area, and prints the chosen one. Each time the form is shown, both panels compute their data
 * afresh and the choice goes back to the first, so switching views needs no computation. The index
 * of the choice decides which panel is visible, which is printed and which area the progress hook
 * receives. Printing uses the same panel objects as the screen, so their colours are exchanged for
 * the job and put back after it.
 */
#include "results/daily/ui/TTagDlg.h"

#include "core/DateTime.h"
#include "core/Messages.h"
#include "results/daily/ui/KatFeedback.h"
#include "results/daily/ui/SeqFeedback.h"
#include "richtext/ui/TViewRichEdit.h"
#include "users/Session.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignSize.h"
#include "widgets/HelpTopic.h"
#include "widgets/PrintHeader.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <exception>
#include <vector>

namespace {
constexpr int kGroupPanelHeight = 55;
constexpr int kSeqTextColor = 15792855;
// The keep-track panel writes in the pale blue of the buttons.
constexpr int kKatTextColor = design::ButtonFaceColor;

QFont viewFont()
{
    QFont f("Arial");
    f.setPointSize(8);
    return f;
}
} // namespace

TTagDlg::TTagDlg(QWidget* parent) : TStripForm(parent)
{
    setObjectName("TagDlg");
    setWindowTitle("aktuelle Ergebnisse");
    QFont formFont("MS Sans Serif");
    formFont.setPointSize(8);
    setFont(formFont);

    clientPanel_ = new TPanel(this, 0, 0, design::Width, design::Height - design::StatusHeight - kGroupPanelHeight,
                              design::WindowColor);
    // Created before the two panels, the text view lies beneath them, as Qt stacks later siblings
    // on top.
    memo_ = new TViewRichEdit(clientPanel_);
    memo_->SetColors(QColor(192, 192, 192), Qt::black);
    memo_->setGeometry(clientPanel_->rect());

    katFeed_ = new tKatFeedback(clientPanel_);
    katFeed_->setGeometry(clientPanel_->rect());
    katFeed_->setFont(viewFont());
    katFeed_->SetLineHeight(17);
    katFeed_->SetTextColor(ColorFromNumber(kKatTextColor));

    seqFeed_ = new SeqFeedback(clientPanel_);
    seqFeed_->setGeometry(clientPanel_->rect());
    seqFeed_->setFont(viewFont());
    seqFeed_->SetLineHeight(16);
    seqFeed_->SetTextColor(ColorFromNumber(kSeqTextColor));
    seqFeed_->SetCircleRadius(10);

    MakeStrips(kGroupPanelHeight, 2, {"Wort-Fahndung / Bild-Fahndung", "Telefonvermittler / Memo-Protokoll"}, 0);
    connect(Choice(), &TRadioGroup::itemIndexChanged, this, [this](int) { GroupClick(); });

    printBtn_ = AddStripButton("&Drucken");
    tipBtn_ = AddStripButton("&Tagestipp");
    tipBtn_->setVisible(false);
    progressBtn_ = AddStripButton("&Verlauf");
    okBtn_ = AddStripButton("&Zurück");
    okBtn_->SetModalResult(1);
    SetDefaultButton(okBtn_);
    connect(printBtn_, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(tipBtn_, &QPushButton::clicked, this, [this] { TipBtnClick(); });
    connect(progressBtn_, &QPushButton::clicked, this, [this] { ProgressBtnClick(); });

    placeButtons();
    ShowView(1);
}

// Defined here because the unique_ptr needs the complete QPrinter to delete it, and the header
// only declares that class.
TTagDlg::~TTagDlg() = default;

// The views fill the room above the strips.
void TTagDlg::ArrangeContent(int height)
{
    clientPanel_->setGeometry(0, 0, width(), height);
    const QRect inner = clientPanel_->rect();
    memo_->setGeometry(inner);
    katFeed_->setGeometry(inner);
    seqFeed_->setGeometry(inner);
    placeButtons();
}

// The visible buttons in a row, centred, 50 (scaled) pixels apart; a row
// wider than the panel shrinks, buttons and gaps alike.
void TTagDlg::placeButtons()
{
    std::vector<TButton*> row;
    // isHidden() asks for the button's own flag; isVisible() would be false until the window is
    // shown, and the constructor's call would find an empty row.
    for (TButton* b : {printBtn_, tipBtn_, progressBtn_, okBtn_})
        if (!b->isHidden())
            row.push_back(b);
    const int n = static_cast<int>(row.size());
    const int panel = StatusPanel()->width();
    int bw = tipBtn_->width();
    int gap = kStripButtonGap * bw / kStripButtonWidth;
    const int room = panel - 2 * (gap / 6);
    const int wanted = n * bw + (n - 1) * gap;
    // Four buttons of 100 with gaps of 50 want 550. On a panel of 416 the room is 400, so the
    // buttons become 72 and the gaps 37, and the row starts at 8.
    if (wanted > room && wanted > 0) {
        bw = bw * room / wanted;
        gap = (room - n * bw) / std::max(1, n - 1);
    }
    int x = (panel - (n * bw + (n - 1) * gap)) / 2;
    for (TButton* b : row) {
        b->setGeometry(x, b->y(), bw, b->height());
        x += bw + gap;
    }
}

void TTagDlg::FormShow()
{
    ArrangeControls();
    tipBtn_->setText("Erklärungen");
    tipBtn_->setVisible(true);
    placeButtons();
    StatusPanel()->SetCaption(QString());
    FillData();
    Choice()->SetItemIndex(0);
    memo_->clear();
    // Called directly too, so the first view shows even if setting the index reports no change.
    ShowView(1);
}

void TTagDlg::FillData()
{
    // An error in the first computation skips the second as well; the span panel then keeps its
    // former data.
    try {
        katFeed_->ComputeCategoryFeedback();
        seqFeed_->ComputeSpanFeedback();
    } catch (const std::exception& e) {
        ShowMessage(std::string("Fehler: ") + e.what());
    }
}

void TTagDlg::ShowView(int view)
{
    if (view == 1) {
        katFeed_->show();
        seqFeed_->hide();
    } else if (view == 2) {
        seqFeed_->show();
        katFeed_->hide();
    }
}

void TTagDlg::GroupClick()
{
    // A negative index means nothing is chosen and leaves the view as it is. The index counts from
    // 0, the views from 1.
    const int index = Choice()->ItemIndex();
    if (index < 0)
        return;
    ShowView(index + 1);
    update();
}

void TTagDlg::ProgressBtnClick()
{
    // An empty std::function would throw when called, so without a hook the click does nothing.
    if (showProgress_)
        showProgress_(Choice()->ItemIndex() == 1 ? 1 : 0);
}

void TTagDlg::TipBtnClick()
{
    ShowHelpTopic("stat");
}

void TTagDlg::PrintHeader(QPainter& p, int pageWidth, bool bold)
{
    DrawPrintHeader(p, pageWidth, bold, CurrentUser ? CurrentUser->Name : CurrentUserName);
}

void TTagDlg::PrintBtnClick()
{
    // Made on the first print, not with the window: a printer loads the
    // print system's plugin and its libraries. It then stays, so the choices
    // of the print dialog hold for the next print.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *printer_;
    QPainter p;
    // Leaving here needs no clean-up, since the colours are still untouched.
    if (!BeginPrint(p, printer))
        return;

    // Paper gets a white background and black text; the screen colours come
    // back afterwards.
    const QColor katColor = katFeed_->Color();
    const QColor katText = katFeed_->TextColor();
    const QColor seqColor = seqFeed_->Color();
    const QColor seqText = seqFeed_->TextColor();
    // The span panel fills its background with Color() even on paper, and both panels write some
    // of their text in TextColor(), so both must be replaced.
    katFeed_->SetColor(QColor(Qt::white));
    katFeed_->SetTextColor(Qt::black);
    seqFeed_->SetColor(QColor(Qt::white));
    seqFeed_->SetTextColor(Qt::black);

    const int w = printer.width();
    const int h = printer.height();
    // An eighth of the page stays free on each side; the remaining three quarters of the width
    // also scale the fonts through PageShare.
    const int left = w / 8;
    const int top = h / 8;
    const int right = 7 * w / 8;
    const int bottom = h - h / 8;
    if (Choice()->ItemIndex() == 1) {
        PrintHeader(p, w, false);
        seqFeed_->PrintFeedback(p, left, top, right, bottom);
    } else {
        PrintHeader(p, w, true);
        katFeed_->PrintFeedback(p, left, top, right, bottom);
    }
    p.end();

    katFeed_->SetColor(katColor);
    katFeed_->SetTextColor(katText);
    seqFeed_->SetColor(seqColor);
    seqFeed_->SetTextColor(seqText);
    QApplication::processEvents();
}
