#include "results/chart/TTeleGraphDlg.h"

#include "app/ui/Design.h"
#include "app/ui/TPanel.h"
#include "results/chart/GraphBars.h"
#include "results/chart/GraphFill.h"
#include "results/chart/tGraphPanel.h"

#include <QPainter>
#include <QPrinter>

TTeleGraphDlg::TTeleGraphDlg(QWidget* parent) : TResultGraphForm(parent)
{
    setObjectName("TeleGraphDlg");
    LevelPanel = new TPanel(this, 0, 0, design::Width, ChartAreaHeight(), 0);
    LevelPanel->SetColor(QColor(192, 192, 192));
    LevelChart = new tGraphPanel(LevelPanel);
    LevelChart->FillParent();
    InitChart(LevelChart);
    LevelChart->SetFrameWidth(1);
    LevelChart->SetBarCount(2);
    LevelChart->SetTopFrame(40);
}

void TTeleGraphDlg::FormShow()
{
    TResultGraphForm::FormShow();
    if (Stat)
        FillChart(LevelChart, ToQ(TeleGraphTitle(*Stat)), SpanLengthBars(*Stat), graphcolors::SpanLength);
}

void TTeleGraphDlg::PrintPage(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportPrinterError();
        return;
    }
    const int W = painter.device()->width();
    const int H = painter.device()->height();
    PrintHeader(painter);
    const QColor back = LevelChart->BackColor();
    LevelChart->SetBackColor(Qt::white);
    LevelChart->PrintChart(painter, W / 4, H / 4, 3 * W / 4, 3 * H / 4);
    LevelChart->SetBackColor(back);
    painter.end();
}
