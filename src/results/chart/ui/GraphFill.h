#pragma once
// Puts computed bars into a chart; the bar colours of the result graphs.
#include "results/chart/GraphBars.h"

#include <QColor>
#include <QString>

#include <vector>

class tGraphPanel;

void FillChart(tGraphPanel* chart, const QString& title, const std::vector<tGraphBar>& bars, const QColor& color);

// Bar colours of the result graphs.
namespace graphcolors {
const QColor WordCategory(140, 158, 242);
const QColor WordDepth(134, 242, 202);
const QColor PictureCategory(255, 0, 0);
const QColor PictureDepth(0, 0, 255);
const QColor SpanLength(82, 191, 160);
} // namespace graphcolors
