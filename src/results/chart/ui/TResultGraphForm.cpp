/*
 * Builds the button strip shared by the result graph windows and runs their printing, Escape and
 * tips actions. Derived forms add their charts above the strip and supply PrintPage. A print
 * request goes from the button through the printer chooser to PrintPage, which calls back to
 * PrintHeader or ReportPrinterError. The base FormShow has to run before a derived form lays out
 * its charts, since it fixes the position of the strip.
 */
#include "results/chart/ui/TResultGraphForm.h"

#include "core/DateTime.h"
#include "core/Messages.h"
#include "results/chart/ui/tGraphPanel.h"
#include "users/Session.h"
#include "widgets/Align.h"
#include "widgets/Canvas.h"
#include "widgets/DesignColors.h"
#include "widgets/DesignFonts.h"
#include "widgets/DesignSize.h"
#include "widgets/PrintDialog.h"
#include "widgets/QtStrings.h"
#include "widgets/StatusStrip.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 50;
constexpr int kHeaderTop = 50;
constexpr int kHeaderPointSize = 14;

TButton* statusButton(TPanel* panel, const QString& caption)
{
    // The button is centred vertically in the strip; its x of 0 is provisional until placeButtons
    // runs.
    auto* b = new TButton(panel, caption, 0, (design::StatusHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight,
                          design::ButtonFaceColor);
    b->setFont(DesignFont("Arial", 13, true));
    return b;
}
} // namespace

// The print dialog is the default chooser, so printing works without SetPrinterChooser.
TResultGraphForm::TResultGraphForm(QWidget* parent)
    : TForm(parent), choosePrinter_([](QPrinter& printer, QWidget* owner) { return RunPrintDialog(printer, owner); })
{
    setWindowTitle("Ergebnisse");
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);

    StatusPanel = MakeStatusStrip(this);
    PrintBtn = statusButton(StatusPanel, "&Drucken");
    CommentBtn = statusButton(StatusPanel, "&Tipps");
    OKBtn = statusButton(StatusPanel, "&Schließen");
    OKBtn->SetModalResult(1);
    SetDefaultButton(OKBtn);
    connect(PrintBtn, &QPushButton::clicked, this, &TResultGraphForm::PrintBtnClick);
    connect(CommentBtn, &QPushButton::clicked, this, &TResultGraphForm::CommentBtnClick);
    placeButtons();
}

int TResultGraphForm::ChartAreaHeight() const
{
    return StatusPanel->y();
}

void TResultGraphForm::InitChart(tGraphPanel* chart)
{
    chart->SetBackColor(QColor(192, 192, 192));
    chart->SetBarColor(Qt::black);
    chart->SetFrameWidth(0);
    chart->SetBarCount(0);
    chart->SetTitle("Treffer");
    // The bars are percentages, so the scale ends at 100 whatever the highest bar is.
    chart->SetMaxScaleVal(100);
    chart->SetXRaster(10);
    chart->SetYRaster(10);
    chart->SetLeftFrame(30);
    chart->SetRightFrame(20);
    chart->SetTopFrame(30);
    chart->SetBottomFrame(50);
}

void TResultGraphForm::placeButtons()
{
    // The middle button is centred and the others are placed from it, so it has to move first. In
    // a strip of 800 with buttons 100 wide it lands at 350, the left one at 200 and the right one
    // at 500.
    CommentBtn->move(StatusPanel->width() / 2 - CommentBtn->width() / 2, CommentBtn->y());
    PrintBtn->move(CommentBtn->x() - kButtonGap - PrintBtn->width(), PrintBtn->y());
    OKBtn->move(CommentBtn->x() + CommentBtn->width() + kButtonGap, OKBtn->y());
}

void TResultGraphForm::FormShow()
{
    // Aligned to the bottom: it spans the window, whatever the scaling made
    // of its width.
    StatusPanel->setGeometry(0, height() - StatusPanel->height(), width(), StatusPanel->height());
    // Needs the strip's new width, so it follows setGeometry.
    placeButtons();
    StatusPanel->SetCaption(QString());
}

bool TResultGraphForm::FormKeyDown(QKeyEvent* event)
{
    // Other keys are reported as not handled.
    if (event->key() != Qt::Key_Escape)
        return false;
    // A derived form chooses the result by overriding EscapeResult.
    SetModalResult(EscapeResult());
    return true;
}

void TResultGraphForm::CommentBtnClick()
{
    // Without an installed function the button does nothing.
    if (showTips_)
        showTips_();
}

void TResultGraphForm::PrintBtnClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled choice ends here without a message, as does a missing chooser.
    if (!choosePrinter_ || !choosePrinter_(printer, this))
        return;
    // Set before PrintPage starts painting, because the page's width and height are read from the
    // painter's device there.
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintPage(printer);
}

QString TResultGraphForm::HeaderText()
{
    // The name kept in CurrentUserName stands in when no user object is set.
    const std::string name = CurrentUser ? CurrentUser->Name : CurrentUserName;
    return "Quorvel " + ToQ(name) + ", " + ToQ(FormatDateTime(Now()));
}

void TResultGraphForm::PrintHeader(QPainter& painter)
{
    QFont headerFont(font().family());
    headerFont.setPointSize(kHeaderPointSize);
    headerFont.setBold(true);
    TCanvas canvas(painter, headerFont);
    canvas.SetBrush(Qt::white);
    const QString text = HeaderText();
    // Centred on the device width: with 3000 pixels and a text of 600 it starts at 1200. The width
    // is measured with the header font the canvas was given.
    canvas.TextOut((canvas.DeviceWidth() - canvas.TextWidth(text)) / 2, kHeaderTop, text);
}

void TResultGraphForm::ReportPrinterError()
{
    ShowMessage("Fehler: Der Drucker kann nicht benutzt werden.");
}
