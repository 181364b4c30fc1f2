/*
 * Shows two charts in a vertical splitter, hits per depth above and hits per category below. Each
 * time the form is shown it lays the splitter out anew, fetches the counters for GraphKind and
 * fills both charts. Printing draws the same two charts on one page.
 */
#include "results/chart/ui/TGraphDlg.h"

#include "widgets/Align.h"
#include "widgets/DesignSize.h"
#include "widgets/QtStrings.h"
#include "widgets/TPanel.h"
#include "results/chart/ui/GraphFill.h"
#include "results/chart/ui/tGraphPanel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>

TGraphDlg::TGraphDlg(QWidget* parent) : TResultGraphForm(parent)
{
    setObjectName("GraphDlg");
    Splitter = new QSplitter(Qt::Vertical, this);
    // ChartAreaHeight reads the status panel, which the base constructor has already made.
    Splitter->setGeometry(0, 0, design::Width, ChartAreaHeight());
    SetAlign(Splitter, TAlign::Client);
    Splitter->setChildrenCollapsible(false);
    TopPanel = new TPanel(Splitter);
    TopPanel->SetColor(QColor(192, 192, 192));
    ClientPanel = new TPanel(Splitter);
    ClientPanel->SetColor(QColor(192, 192, 192));
    Splitter->addWidget(TopPanel);
    Splitter->addWidget(ClientPanel);

    LevelChart = new tGraphPanel(TopPanel);
    LevelChart->FillParent();
    CatChart = new tGraphPanel(ClientPanel);
    CatChart->FillParent();
    InitChart(LevelChart);
    InitChart(CatChart);
}

void TGraphDlg::FormShow()
{
    // Must come first: it moves the status panel to the bottom edge, and the splitter's height is
    // taken from there.
    TResultGraphForm::FormShow();
    // The splitter may have been scaled with the window.
    Splitter->setGeometry(0, 0, width(), StatusPanel->y());
    const int top = height() / 2;
    // The upper part gets half of the whole window, the lower one what remains. With a window of
    // 600, a splitter of 550 and a handle of 4 that is 300 and 246; max keeps the rest from going
    // negative.
    Splitter->setSizes({top, std::max(0, Splitter->height() - top - Splitter->handleWidth())});
    if (GraphKind != 1 && GraphKind != 2)
        return;
    // Without an installed source the charts get their titles but no bars.
    fillCharts(GraphKind, counts_ ? counts_(GraphKind) : tKatGraphCounts{});
}

void TGraphDlg::fillCharts(int kind, const tKatGraphCounts& counts)
{
    const bool words = kind == 2;
    FillChart(CatChart, ToQ(KatCategoryTitle(kind)), KatCategoryBars(counts),
              words ? graphcolors::WordCategory : graphcolors::PictureCategory);
    FillChart(LevelChart, ToQ(KatDepthTitle(kind)), KatDepthBars(counts),
              words ? graphcolors::WordDepth : graphcolors::PictureDepth);
}

void TGraphDlg::PrintPage(QPrinter& printer)
{
    const QColor levelBack = LevelChart->BackColor();
    const QColor catBack = CatChart->BackColor();
    // The page is printed on white instead of the screen's grey. The old colours are put back
    // below whether or not the printer could be opened.
    LevelChart->SetBackColor(Qt::white);
    CatChart->SetBackColor(Qt::white);
    QPainter painter;
    if (painter.begin(&printer)) {
        const int W = painter.device()->width();
        const int H = painter.device()->height();
        PrintHeader(painter);
        LevelChart->PrintChart(painter, W / 8, H / 8, W - W / 8, H / 2 - H / 8);
        // With H = 800 the vertical arguments are 100 and 300 for the upper chart and 500 and 700
        // for this one.
        CatChart->PrintChart(painter, W / 8, H / 2 + H / 8, W - W / 8, H - H / 8);
        painter.end();
    } else {
        ReportPrinterError();
    }
    LevelChart->SetBackColor(levelBack);
    CatChart->SetBackColor(catBack);
    QCoreApplication::processEvents();
}
