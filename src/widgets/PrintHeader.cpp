/*
 * Draws one line and leaves the painter with the header's font, black pen and white brush; a
 * caller that needs others sets them afterwards.
 */
#include "widgets/PrintHeader.h"

#include "core/DateTime.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace {
constexpr int kHeaderTop = 50;
}

void DrawPrintHeader(QPainter& p, int pageWidth, bool bold, const std::string& detective)
{
    QFont f("Arial");
    f.setPointSize(14);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QString text = "Quorvel " + QString::fromStdString(detective) + ", " +
                         QString::fromStdString(FormatDateTime(Now()));
    const QFontMetrics fm = p.fontMetrics();
    // drawText takes the baseline, so the ascent is added to the top. A text 200 wide on a page of
    // 1000 starts at 400.
    p.drawText((pageWidth - fm.horizontalAdvance(text)) / 2, kHeaderTop + fm.ascent(), text);
}
