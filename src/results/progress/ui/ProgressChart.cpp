#include "results/progress/ui/ProgressChart.h"

#include "widgets/DesignColors.h"
#include "widgets/QtStrings.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Points further apart than this many days are not joined by a line.
constexpr double kJoinDays = 7.0;

QString shortDate(double day)
{
    return ToQ(ProgressDate(day)).left(6); // "dd.mm."
}
} // namespace

ProgressChart::ProgressChart(QWidget* parent)
    : QWidget(parent), background_(ColorFromNumber(design::WindowColor)), text_(ColorFromNumber(15851725))
{
}

void ProgressChart::SetScale(double lo, double hi, const QString& unit)
{
    lo_ = lo;
    hi_ = hi > lo ? hi : lo + 1;
    unit_ = unit;
    update();
}

void ProgressChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Draw(p, rect());
}

void ProgressChart::Draw(QPainter& p, const QRect& rect) const
{
    p.save();
    p.fillRect(rect, background_);
    const int h = rect.height();
    QFont titleFont("Arial");
    titleFont.setPixelSize(std::max(10, h / 14));
    titleFont.setBold(true);
    QFont textFont("Arial");
    textFont.setPixelSize(std::max(9, h / 18));
    QFont axisFont("Arial");
    axisFont.setPixelSize(std::max(8, h / 22));

    p.setPen(text_);
    p.setFont(titleFont);
    const QFontMetrics tm(titleFont);
    int y = rect.top() + tm.height() / 4;
    p.drawText(QRect(rect.left() + 8, y, rect.width() - 16, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
    // Legend on the title line, right-aligned; its gaps follow the font.
    p.setFont(textFont);
    const QFontMetrics fm(textFont);
    const int unit = std::max(1, fm.height() / 2);
    int lx = rect.right() - unit;
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->Name.isEmpty())
            continue;
        const int w = fm.horizontalAdvance(it->Name);
        lx -= w;
        p.setPen(text_);
        p.drawText(lx, y + (tm.height() + fm.ascent() - fm.descent()) / 2, it->Name);
        lx -= unit * 3;
        p.setPen(QPen(it->Color, std::max(2, unit / 3)));
        p.drawLine(lx, y + tm.height() / 2, lx + unit * 2 + unit / 2, y + tm.height() / 2);
        lx -= unit * 2;
    }
    y += tm.height();
    // The line in words in full: a smaller font where it is too long.
    p.setPen(text_);
    QFont summaryFont = textFont;
    while (summaryFont.pixelSize() > 7 && QFontMetrics(summaryFont).horizontalAdvance(summary_) > rect.width() - 16)
        summaryFont.setPixelSize(summaryFont.pixelSize() - 1);
    p.setFont(summaryFont);
    p.drawText(QRect(rect.left() + 8, y, rect.width() - 16, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(summaryFont).elidedText(summary_, Qt::ElideRight, rect.width() - 16));
    y += fm.height() + fm.height() / 2;

    // Plot area.
    p.setFont(axisFont);
    const QFontMetrics am(axisFont);
    const int left = rect.left() + am.horizontalAdvance("100 %") + 16;
    const int right = rect.right() - 16;
    const int top = y + am.height() / 2;
    const int bottom = rect.bottom() - am.height() - 8;
    if (right - left < 20 || bottom - top < 20) {
        p.restore();
        return;
    }
    const double span = std::max(1.0, to_ - from_);
    auto xOf = [&](double day) { return left + (day - from_) / span * (right - left); };
    auto yOf = [&](double v) { return bottom - (v - lo_) / (hi_ - lo_) * (bottom - top); };

    // Horizontal grid with values.
    const double range = hi_ - lo_;
    double step = range <= 8 ? 1 : range <= 20 ? 2 : range <= 50 ? 10 : 20;
    QColor grid = text_;
    grid.setAlpha(70);
    for (double v = std::ceil(lo_ / step) * step; v <= hi_ + 1e-9; v += step) {
        const int gy = static_cast<int>(std::lround(yOf(v)));
        p.setPen(QPen(grid, 1));
        p.drawLine(left, gy, right, gy);
        p.setPen(text_);
        const QString label = unit_ == "%" ? QString::number(v, 'f', 0) + " %" : QString::number(v, 'f', 0);
        p.drawText(QRect(rect.left(), gy - am.height() / 2, left - rect.left() - 6, am.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Time axis: the first and last day, and the first of each month between
    // (every third month when many).
    p.setPen(QPen(text_, 1));
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(left, top, left, bottom);
    std::vector<double> ticks;
    {
        double d = std::floor(from_);
        int lastMonth = -1;
        std::vector<double> firsts;
        for (; d <= to_; d += 1) {
            const QString s = ToQ(ProgressDate(d));
            const int month = s.mid(3, 2).toInt();
            if (s.startsWith("01.") && month != lastMonth)
                firsts.push_back(d);
            lastMonth = month;
        }
        const std::size_t every = firsts.size() > 12 ? 3 : firsts.size() > 6 ? 2 : 1;
        for (std::size_t i = 0; i < firsts.size(); i += every)
            ticks.push_back(firsts[i]);
        if (span <= 35) {
            ticks.clear();
            for (double t = from_; t <= to_; t += 7)
                ticks.push_back(t);
        }
    }
    for (double t : ticks) {
        const int tx = static_cast<int>(std::lround(xOf(t)));
        p.drawLine(tx, bottom, tx, bottom + 4);
        const QString label = shortDate(t);
        const int w = am.horizontalAdvance(label);
        p.drawText(std::clamp(tx - w / 2, left, right - w), bottom + 4 + am.ascent(), label);
    }

    // Lines and points.
    p.setRenderHint(QPainter::Antialiasing, true);
    const int radius = std::max(2, h / 90);
    for (const tChartLine& line : lines_) {
        p.setPen(QPen(line.Color, std::max(2, h / 160)));
        for (std::size_t i = 1; i < line.Points.size(); ++i) {
            const tProgressPoint& a = line.Points[i - 1];
            const tProgressPoint& b = line.Points[i];
            if (b.Day - a.Day > kJoinDays)
                continue;
            p.drawLine(QPointF(xOf(a.Day), yOf(a.Value)), QPointF(xOf(b.Day), yOf(b.Value)));
        }
        p.setBrush(line.Color);
        for (const tProgressPoint& pt : line.Points)
            p.drawEllipse(QPointF(xOf(pt.Day), yOf(pt.Value)), radius, radius);
        p.setBrush(Qt::NoBrush);
    }
    p.restore();
}
