/*
 * Draws text and shapes through a QPainter using font, pen and brush fields that callers may
 * change between calls. Each drawing call hands the fields it needs to the painter first, so a
 * change takes effect with the next operation. If a trace vector was given, the call then appends
 * its coordinates and the current state.
 */
#include "results/chart/ui/tChartCanvas.h"

#include <QFontMetrics>
#include <QPainter>

tChartCanvas::tChartCanvas(QPainter& painter, std::vector<tChartOp>* trace)
    : font(painter.font()), painter_(painter), trace_(trace)
{
}

// Measures with the canvas font on the painter's device, so the result matches what TextOut will
// draw even before the painter has that font.
int tChartCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font, painter_.device()).horizontalAdvance(text);
}

int tChartCanvas::TextHeight(const QString&) const
{
    return QFontMetrics(font, painter_.device()).height();
}

void tChartCanvas::TextOut(int x, int y, const QString& text)
{
    QFontMetrics fm(font, painter_.device());
    if (!brushClear)
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brushColor);
    painter_.setFont(font);
    painter_.setPen(fontColor);
    // drawText expects the baseline, so the ascent is added to the top edge y.
    painter_.drawText(x, y + fm.ascent(), text);
    record(tChartOp::Text, QPolygon({QPoint(x, y)}), text);
}

void tChartCanvas::Line(int x1, int y1, int x2, int y2)
{
    applyPenAndBrush();
    painter_.drawLine(x1, y1, x2, y2);
    record(tChartOp::Line, QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
}

void tChartCanvas::Rectangle(int left, int top, int right, int bottom)
{
    applyPenAndBrush();
    // With a one-pixel pen drawRect covers one pixel more than the size given: corners 10 and 20
    // pass 9 and paint 10 to 19.
    painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
    record(tChartOp::Rectangle, QPolygon({QPoint(left, top), QPoint(right, bottom)}));
}

void tChartCanvas::Polygon(const QPolygon& points)
{
    applyPenAndBrush();
    painter_.drawPolygon(points);
    record(tChartOp::Polygon, points);
}

void tChartCanvas::applyPenAndBrush()
{
    QPen pen(penColor);
    // Width 0 is the thinnest line the device can draw, as is 1.
    pen.setWidth(penWidth);
    pen.setStyle(penStyle);
    painter_.setPen(pen);
    painter_.setBrush(brushClear ? QBrush(Qt::NoBrush) : QBrush(brushColor));
}

void tChartCanvas::record(tChartOp::Kind kind, const QPolygon& points, const QString& text)
{
    if (!trace_)
        return;
    tChartOp op;
    op.kind = kind;
    op.points = points;
    op.text = text;
    op.penColor = penColor;
    op.penStyle = penStyle;
    op.brushColor = brushColor;
    op.brushClear = brushClear;
    op.fontPointSize = font.pointSize();
    op.fontFamily = font.family();
    trace_->push_back(op);
}
