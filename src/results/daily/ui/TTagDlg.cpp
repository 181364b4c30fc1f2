#include "results/daily/ui/TTagDlg.h"

#include "core/DateTime.h"
#include "core/Messages.h"
#include "results/daily/ui/KatFeedback.h"
#include "results/daily/ui/SeqFeedback.h"
#include "richtext/ui/TViewRichEdit.h"
#include "users/Session.h"
#include "widgets/Design.h"
#include "widgets/PrintHeader.h"
#include "widgets/HelpTopic.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <exception>
#include <vector>

namespace {
constexpr int kStatusHeight = 40;
constexpr int kGroupPanelHeight = 55;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 50;
constexpr int kGroupWidth = 640;
constexpr int kButtonColor = 15851725;
constexpr int kSeqTextColor = 15792855;
constexpr int kKatTextColor = 15851725;

TButton* makeButton(QWidget* parent, const QString& caption, int x)
{
    auto* b = new TButton(parent, caption, x, (kStatusHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight,
                          kButtonColor);
    b->setFont(DesignFont("Arial", 13, true));
    return b;
}

QFont viewFont()
{
    QFont f("Arial");
    f.setPointSize(8);
    return f;
}
} // namespace

TTagDlg::TTagDlg(QWidget* parent) : TForm(parent)
{
    setObjectName("TagDlg");
    setWindowTitle("aktuelle Ergebnisse");
    QFont formFont("MS Sans Serif");
    formFont.setPointSize(8);
    setFont(formFont);

    clientPanel_ = new TPanel(this, 0, 0, design::Width, design::Height - kStatusHeight - kGroupPanelHeight,
                              design::WindowColor);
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

    rightPanel_ = new TPanel(this, 0, design::Height - kStatusHeight - kGroupPanelHeight, design::Width,
                             kGroupPanelHeight, design::StatusColor);
    group_ = new TRadioGroup(rightPanel_, QString(), (design::Width - kGroupWidth) / 2, 2, kGroupWidth,
                             kGroupPanelHeight - 4);
    group_->setFont(DesignFont("Arial", 13, true));
    QPalette gp = group_->palette();
    gp.setColor(QPalette::WindowText, Qt::white);
    group_->setPalette(gp);
    group_->SetColumns(2);
    group_->SetItems({"Wort-Fahndung / Bild-Fahndung", "Telefonvermittler / Memo-Protokoll"});
    group_->SetItemIndex(0);
    connect(group_, &TRadioGroup::itemIndexChanged, this, [this](int) { GroupClick(); });

    statusPanel_ = new TPanel(this, 0, design::Height - kStatusHeight, design::Width, kStatusHeight,
                              design::StatusColor);
    printBtn_ = makeButton(statusPanel_, "&Drucken", 0);
    tipBtn_ = makeButton(statusPanel_, "&Tagestipp", 0);
    tipBtn_->setVisible(false);
    progressBtn_ = makeButton(statusPanel_, "&Verlauf", 0);
    okBtn_ = makeButton(statusPanel_, "&Zurück", 0);
    okBtn_->SetModalResult(1);
    SetDefaultButton(okBtn_);
    connect(printBtn_, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(tipBtn_, &QPushButton::clicked, this, [this] { TipBtnClick(); });
    connect(progressBtn_, &QPushButton::clicked, this, [this] { ProgressBtnClick(); });

    placeButtons();
    ShowView(1);
}

TTagDlg::~TTagDlg() = default;

void TTagDlg::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    arrangeControls();
}

// The bottom panels keep their (scaled) heights; the views fill the rest.
void TTagDlg::arrangeControls()
{
    const int w = width();
    const int h = height();
    statusPanel_->setGeometry(0, h - statusPanel_->height(), w, statusPanel_->height());
    rightPanel_->setGeometry(0, statusPanel_->y() - rightPanel_->height(), w, rightPanel_->height());
    clientPanel_->setGeometry(0, 0, w, rightPanel_->y());
    const QRect inner = clientPanel_->rect();
    memo_->setGeometry(inner);
    katFeed_->setGeometry(inner);
    seqFeed_->setGeometry(inner);
    group_->move((w - group_->width()) / 2, (rightPanel_->height() - group_->height()) / 2);
    placeButtons();
}

// The visible buttons in a row, centred, 50 (scaled) pixels apart; a row
// wider than the panel shrinks, buttons and gaps alike.
void TTagDlg::placeButtons()
{
    std::vector<TButton*> row;
    for (TButton* b : {printBtn_, tipBtn_, progressBtn_, okBtn_})
        if (!b->isHidden())
            row.push_back(b);
    const int n = static_cast<int>(row.size());
    const int panel = statusPanel_->width();
    int bw = tipBtn_->width();
    int gap = kButtonGap * bw / kButtonWidth;
    const int room = panel - 2 * (gap / 6);
    const int wanted = n * bw + (n - 1) * gap;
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
    arrangeControls();
    tipBtn_->setText("Erklärungen");
    tipBtn_->setVisible(true);
    placeButtons();
    statusPanel_->SetCaption(QString());
    FillData();
    group_->SetItemIndex(0);
    memo_->clear();
    ShowView(1);
}

void TTagDlg::FillData()
{
    try {
        katFeed_->ComputeCategoryFeedback();
        seqFeed_->ComputeSpanFeedback();
    } catch (const std::exception& e) {
        ShowMessage(std::string("Fehler: ") + e.what());
    }
}

bool TTagDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(0);
        return true;
    }
    return false;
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
    const int index = group_->ItemIndex();
    if (index < 0)
        return;
    ShowView(index + 1);
    update();
}

void TTagDlg::ProgressBtnClick()
{
    if (showProgress_)
        showProgress_(group_->ItemIndex() == 1 ? 1 : 0);
}

void TTagDlg::TipBtnClick()
{
    ShowHelpTopic("stat");
}

bool TTagDlg::runPrintDialog(QPrinter& printer)
{
    if (printDialogHook_)
        return printDialogHook_(printer);
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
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
    if (!runPrintDialog(printer))
        return;
    printer.setPageOrientation(QPageLayout::Landscape);

    // Paper gets a white background and black text; the screen colours come
    // back afterwards.
    const QColor katColor = katFeed_->Color();
    const QColor katText = katFeed_->TextColor();
    const QColor seqColor = seqFeed_->Color();
    const QColor seqText = seqFeed_->TextColor();
    katFeed_->SetColor(QColor(Qt::white));
    katFeed_->SetTextColor(Qt::black);
    seqFeed_->SetColor(QColor(Qt::white));
    seqFeed_->SetTextColor(Qt::black);

    QPainter p;
    if (p.begin(&printer)) {
        const int w = printer.width();
        const int h = printer.height();
        const int left = w / 8;
        const int top = h / 8;
        const int right = 7 * w / 8;
        const int bottom = h - h / 8;
        if (group_->ItemIndex() == 1) {
            PrintHeader(p, w, false);
            seqFeed_->PrintFeedback(p, left, top, right, bottom);
        } else {
            PrintHeader(p, w, true);
            katFeed_->PrintFeedback(p, left, top, right, bottom);
        }
        p.end();
    } else {
        ShowMessage("Fehler: Der Drucker kann nicht verwendet werden.");
    }

    katFeed_->SetColor(katColor);
    katFeed_->SetTextColor(katText);
    seqFeed_->SetColor(seqColor);
    seqFeed_->SetTextColor(seqText);
    QApplication::processEvents();
}
