/*
 * Hands a title and a list of bars to a chart, setting the bar count before the single bars, and
 * then requests a repaint.
 */
#include "results/chart/ui/GraphFill.h"

#include "results/chart/ui/tGraphPanel.h"
#include "widgets/QtStrings.h"

void FillChart(tGraphPanel* chart, const QString& title, const std::vector<tGraphBar>& bars, const QColor& color)
{
    chart->SetTitle(title);
    chart->SetBarCount(static_cast<std::uint16_t>(bars.size()));
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        chart->SetBar(i, ToQ(bars[i].Name), color, bars[i].Value);
    chart->update();
}
