/*
 * Shows the hits per number length of a telephone series in the chart built by TSpanGraphForm.
 */
#include "results/chart/TTeleGraphDlg.h"

#include "app/ui/Design.h"
#include "results/chart/GraphBars.h"
#include "results/chart/GraphFill.h"
#include "results/chart/tGraphPanel.h"

TTeleGraphDlg::TTeleGraphDlg(QWidget* parent) : TSpanGraphForm(parent)
{
    setObjectName("TeleGraphDlg");
    LevelChart->SetFrameWidth(1);
    LevelChart->SetBarCount(2);
}

void TTeleGraphDlg::FormShow()
{
    TSpanGraphForm::FormShow();
    // Without a record the chart keeps what it had before.
    if (Stat)
        FillChart(LevelChart, ToQ(TeleGraphTitle(*Stat)), SpanLengthBars(*Stat), graphcolors::SpanLength);
}
