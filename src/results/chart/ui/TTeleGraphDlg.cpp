/*
 * Sets the span form's chart to two bars and, each time the form is shown, fills it from the
 * stored series record.
 */
#include "results/chart/ui/TTeleGraphDlg.h"

#include "results/chart/GraphBars.h"
#include "results/chart/ui/GraphFill.h"
#include "results/chart/ui/tGraphPanel.h"
#include "widgets/QtStrings.h"

TTeleGraphDlg::TTeleGraphDlg(QWidget* parent) : TSpanGraphForm(parent)
{
    setObjectName("TeleGraphDlg");
    LevelChart->SetFrameWidth(1);
    LevelChart->SetBarCount(2);
}

void TTeleGraphDlg::FormShow()
{
    TSpanGraphForm::FormShow();
    // Stat stays empty until SetStat is called; filling is then skipped.
    if (Stat)
        FillChart(LevelChart, ToQ(TeleGraphTitle(*Stat)), SpanLengthBars(*Stat), graphcolors::SpanLength);
}
