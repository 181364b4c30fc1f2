/*
 * Carries the stateful calls of a classic canvas over to a QPainter. Font changes reach the
 * painter at once, while pen and brush are kept here and handed over just before each shape,
 * because TextOut sets the painter's pen to the font colour in between. Each text or shape drawn
 * is also noted in the trace list if there is one. Painter and list are not owned and must outlive
 * the canvas.
 */
#include "widgets/Canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

TCanvas::TCanvas(QPainter& painter, const QFont& font, std::vector<tCanvasOp>* trace)
    : p_(painter), font_(font), pen_(painter.pen()), trace_(trace)
{
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    p_.setFont(font_);
}

void TCanvas::SetFont(const QFont& font)
{
    font_ = font;
    p_.setFont(font_);
}

void TCanvas::SetFontFamily(const QString& family)
{
    font_.setFamily(family);
    p_.setFont(font_);
}

void TCanvas::SetFontSize(int points)
{
    // Qt rejects point sizes below 1, so a size scaled down to 0 becomes 1.
    font_.setPointSize(std::max(1, points));
    p_.setFont(font_);
}

void TCanvas::SetBold(bool bold)
{
    font_.setBold(bold);
    p_.setFont(font_);
}

// The height is that of the font's line, whatever the text, even an empty one.
int TCanvas::TextHeight(const QString&) const
{
    return p_.fontMetrics().height();
}

int TCanvas::TextWidth(const QString& s) const
{
    return p_.fontMetrics().horizontalAdvance(s);
}

void TCanvas::TextOut(int x, int y, const QString& s)
{
    const QFontMetrics fm = p_.fontMetrics();
    if (!brushClear_)
        p_.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), brush_);
    p_.setPen(fontColor_);
    // Qt draws from the baseline, so the ascent is added: y = 20 with an ascent of 12 gives 32.
    // The trace keeps the 20.
    p_.drawText(x, y + fm.ascent(), s);
    record(tCanvasOp::Text, QPolygon({QPoint(x, y)}), s);
}

void TCanvas::SetPen(const QColor& c, int width, Qt::PenStyle style)
{
    // A new pen takes over join_, so a join set earlier survives a change of colour or width.
    pen_ = QPen(c, width, style, Qt::SquareCap, join_);
}

void TCanvas::SetPenJoin(Qt::PenJoinStyle join)
{
    join_ = join;
    pen_.setJoinStyle(join);
}

void TCanvas::SetBrush(const QColor& c)
{
    brush_ = c;
    brushClear_ = false;
}

void TCanvas::ClearBrush()
{
    brushClear_ = true;
}

void TCanvas::applyPenAndBrush()
{
    p_.setPen(pen_);
    p_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brush_));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    applyPenAndBrush();
    // An outline one pixel wide covers one pixel more than the QRect's width, hence the - 1:
    // corners 0 and 10 give a width of 9 and paint pixels 0 to 9.
    p_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    record(tCanvasOp::Rectangle, QPolygon({QPoint(left, top), QPoint(right, bottom)}));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    applyPenAndBrush();
    p_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    record(tCanvasOp::Ellipse, QPolygon({QPoint(left, top), QPoint(right, bottom)}));
}

void TCanvas::Polygon(const QPolygon& points)
{
    applyPenAndBrush();
    p_.drawPolygon(points);
    record(tCanvasOp::Polygon, points);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    applyPenAndBrush();
    p_.drawLine(x1, y1, x2, y2);
    record(tCanvasOp::Line, QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
    // Line moves the pen position as well, so a following LineTo continues from its end.
    penX_ = x2;
    penY_ = y2;
}

void TCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y)
{
    Line(penX_, penY_, x, y);
}

int TCanvas::DeviceWidth() const
{
    return p_.device() ? p_.device()->width() : 0;
}

int TCanvas::DeviceHeight() const
{
    return p_.device() ? p_.device()->height() : 0;
}

void TCanvas::record(tCanvasOp::Kind kind, const QPolygon& points, const QString& text)
{
    if (!trace_)
        return;
    // The whole state is copied for each kind of operation; with a clear brush, brushColor still
    // holds the last colour set.
    tCanvasOp op;
    op.kind = kind;
    op.points = points;
    op.text = text;
    op.penColor = pen_.color();
    op.penStyle = pen_.style();
    op.brushColor = brush_;
    op.brushClear = brushClear_;
    op.fontColor = fontColor_;
    op.bold = font_.bold();
    op.fontPointSize = font_.pointSize();
    op.fontFamily = font_.family();
    trace_->push_back(op);
}
