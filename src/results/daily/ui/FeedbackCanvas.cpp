/*
 * Offers canvas-style drawing on a caller's QPainter, which must outlive this object. Font and pen
 * changes reach the painter at once, whereas the brush is only remembered until the next rectangle
 * or ellipse. Text can also be logged to a record, and lines continue from a remembered position.
 */
#include "results/daily/ui/FeedbackCanvas.h"

#include "core/Round.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

tFeedbackCanvas::tFeedbackCanvas(QPainter& painter, const QFont& font, std::vector<tDrawnText>* record)
    : p_(painter), font_(font), pen_(painter.pen()), record_(record)
{
    // Shapes are drawn pixel-exact like on the classic canvas; only text is
    // smoothed.
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    applyFont();
}

void tFeedbackCanvas::applyFont()
{
    p_.setFont(font_);
}

void tFeedbackCanvas::SetFontSize(int points)
{
    // QFont needs a point size above zero, and a small scale can round a size down to 0.
    font_.setPointSize(std::max(1, points));
    applyFont();
}

void tFeedbackCanvas::SetBold(bool bold)
{
    font_.setBold(bold);
    applyFont();
}

int tFeedbackCanvas::TextHeight(const QString& s) const
{
    Q_UNUSED(s);
    // The height comes from the font alone, so it is the same for any text.
    return p_.fontMetrics().height();
}

int tFeedbackCanvas::TextWidth(const QString& s) const
{
    return p_.fontMetrics().horizontalAdvance(s);
}

void tFeedbackCanvas::TextOut(int x, int y, const QString& s)
{
    // Text takes its colour from the painter's pen, so the shape pen is put back afterwards.
    const QPen keep = p_.pen();
    p_.setPen(fontColor_);
    p_.drawText(x, y + p_.fontMetrics().ascent(), s);
    p_.setPen(keep);
    if (record_)
        record_->push_back({x, y, s, fontColor_, font_.bold(), font_.pointSize()});
}

void tFeedbackCanvas::SetPen(const QColor& c, int width, Qt::PenStyle style)
{
    pen_ = QPen(c, width, style, Qt::SquareCap, Qt::MiterJoin);
    p_.setPen(pen_);
}

void tFeedbackCanvas::SetBrush(const QColor& c)
{
    brush_ = c;
    brushClear_ = false;
}

void tFeedbackCanvas::ClearBrush()
{
    // Lasts until the next SetBrush.
    brushClear_ = true;
}

void tFeedbackCanvas::Rectangle(int left, int top, int right, int bottom)
{
    p_.setPen(pen_);
    p_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brush_));
    // The size is reduced by one because the outline adds a pixel: 0 to 10 paints pixels 0 to 9.
    p_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void tFeedbackCanvas::Ellipse(int left, int top, int right, int bottom)
{
    p_.setPen(pen_);
    p_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brush_));
    p_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void tFeedbackCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void tFeedbackCanvas::LineTo(int x, int y)
{
    p_.setPen(pen_);
    p_.drawLine(penX_, penY_, x, y);
    // The end becomes the next start, so successive calls draw a connected path.
    penX_ = x;
    penY_ = y;
}

int tFeedbackCanvas::DeviceWidth() const
{
    return p_.device() ? p_.device()->width() : 0;
}

int ScaledFontSize(double scale, double sx, int n)
{
    // A scale of 1.2 and sx of 1.1 turn 10 points into 13.
    return RoundHalfEven(scale * sx * n);
}
