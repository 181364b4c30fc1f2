/*
 * Lays one chart over the area above the status strip and prints it on a page of its own. Derived
 * forms set the chart up further in their constructors and fill it in FormShow after calling this
 * one.
 */
#include "results/chart/ui/TSpanGraphForm.h"

#include "widgets/Align.h"
#include "widgets/DesignSize.h"
#include "widgets/TPanel.h"
#include "results/chart/ui/tGraphPanel.h"

#include <QPainter>
#include <QPrinter>

TSpanGraphForm::TSpanGraphForm(QWidget* parent) : TResultGraphForm(parent)
{
    LevelPanel = new TPanel(this, 0, 0, design::Width, ChartAreaHeight(), 0);
    SetAlign(LevelPanel, TAlign::Client);
    LevelPanel->SetColor(QColor(192, 192, 192));
    LevelChart = new tGraphPanel(LevelPanel);
    LevelChart->FillParent();
    InitChart(LevelChart);
    // Replaces the 30 set by InitChart, so it has to come after that call.
    LevelChart->SetTopFrame(40);
}

void TSpanGraphForm::FormShow()
{
    TResultGraphForm::FormShow();
    // The chart fills the window above the status panel.
    LevelPanel->setGeometry(0, 0, width(), StatusPanel->y());
}

void TSpanGraphForm::PrintPage(QPrinter& printer)
{
    QPainter painter;
    // Nothing has been changed yet at this point, so a printer that can't be opened needs no
    // restoring.
    if (!painter.begin(&printer)) {
        ReportPrinterError();
        return;
    }
    const int W = painter.device()->width();
    const int H = painter.device()->height();
    PrintHeader(painter);
    const QColor back = LevelChart->BackColor();
    // White only for the printout; the screen colour returns right after drawing.
    LevelChart->SetBackColor(Qt::white);
    LevelChart->PrintChart(painter, W / 4, H / 4, 3 * W / 4, 3 * H / 4);
    LevelChart->SetBackColor(back);
    painter.end();
}
