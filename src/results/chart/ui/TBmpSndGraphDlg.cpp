/*
 * Shows the hits per sequence length of a picture/sound series in the chart built by
 * TSpanGraphForm.
 */
#include "results/chart/ui/TBmpSndGraphDlg.h"

#include "results/chart/GraphBars.h"
#include "results/chart/ui/GraphFill.h"
#include "results/chart/ui/tGraphPanel.h"
#include "widgets/QtStrings.h"

TBmpSndGraphDlg::TBmpSndGraphDlg(QWidget* parent) : TSpanGraphForm(parent)
{
    setObjectName("BmpSndGraphDlg");
    LevelChart->SetBarCount(1);
    LevelChart->SetTitle(QString());
}

void TBmpSndGraphDlg::FormShow()
{
    TSpanGraphForm::FormShow();
    // Without a record the chart stays as it was.
    if (Stat)
        FillChart(LevelChart, ToQ(MemoGraphTitle(*Stat)), SpanLengthBars(*Stat), graphcolors::SpanLength);
}
