#pragma once
// One bar of a chart: its front colour, its height in scale units and the
// name drawn under it.
#include <QColor>
#include <QString>

struct tBarValue {
    QColor Color;
    double Value = 0;
    QString Name;
};
