#include "results/progress/ui/ProgressChart.h"

#include "core/DateTime.h"
#include "widgets/DesignColors.h"
#include "widgets/QtStrings.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Points further apart than this many days are not joined by a line.
constexpr double kJoinDays = 7.0;
// Longer periods than this many days show their days as small points under
// a line of means.
constexpr double kDenseDays = 120.0;
// Means closer together than this many pixels are taken over months.
constexpr double kMinMeanGap = 3.0;

using Tick = ProgressChart::TimeLabel;

// "dd.mm." within a year, the full date where a new year starts (and at
// the first label of a period that spans years).
std::vector<Tick> dayTicks(const std::vector<double>& days, bool spansYears)
{
    std::vector<Tick> ticks;
    int year = -1;
    for (double d : days) {
        const QString full = ToQ(ProgressDate(d));
        const int y = DecodeDateTime(d).year;
        ticks.push_back({d, spansYears && y != year ? full : full.left(6)});
        year = y;
    }
    return ticks;
}

// The first days of the months from..to, every step-th month from January.
std::vector<double> monthStarts(double from, double to, int step)
{
    std::vector<double> days;
    const DateParts a = DecodeDateTime(from);
    int y = a.year, m = a.month;
    for (;;) {
        const double d = EncodeDate(y, m, 1);
        if (d > to)
            break;
        if (d >= from && ((y * 12 + m - 1) % step) == 0)
            days.push_back(d);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return days;
}

// The labels of the time axis: weeks for a short period, months or years
// for longer ones, as many as fit side by side with a gap between them.
std::vector<Tick> timeTicks(double from, double to, int width, const QFontMetrics& fm)
{
    const double span = std::max(1.0, to - from);
    const bool spansYears = DecodeDateTime(from).year != DecodeDateTime(to).year;
    const int gap = fm.horizontalAdvance("XX");
    auto fits = [&](const std::vector<Tick>& ticks) {
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            const double dx = (ticks[i].Day - ticks[i - 1].Day) / span * width;
            const int need = (fm.horizontalAdvance(ticks[i].Label) + fm.horizontalAdvance(ticks[i - 1].Label)) / 2;
            if (dx < need + gap)
                return false;
        }
        return true;
    };
    if (span <= 35) {
        std::vector<double> days;
        for (double t = from; t <= to; t += 7)
            days.push_back(t);
        std::vector<Tick> ticks = dayTicks(days, spansYears);
        if (fits(ticks))
            return ticks;
    }
    for (int step : {1, 2, 3, 6}) {
        std::vector<Tick> ticks = dayTicks(monthStarts(from, to, step), spansYears);
        if (!ticks.empty() && fits(ticks))
            return ticks;
    }
    for (int years : {1, 2, 5, 10, 20, 50}) {
        std::vector<Tick> ticks;
        for (double d : monthStarts(from, to, 12))
            if (DecodeDateTime(d).year % years == 0)
                ticks.push_back({d, QString::number(DecodeDateTime(d).year)});
        if (fits(ticks))
            return ticks;
    }
    return {};
}

// The mean of the days' values per week (Monday to Sunday), or per month
// where weeks would lie too close together; each at the mean of its days.
tProgressLine bucketMeans(const tProgressLine& line, bool months)
{
    tProgressLine means;
    double key = -1;
    double sumDay = 0, sumValue = 0;
    int n = 0, series = 0;
    auto flush = [&] {
        if (n > 0)
            means.push_back({sumDay / n, sumValue / n, series});
        sumDay = sumValue = 0;
        n = series = 0;
    };
    for (const tProgressPoint& p : line) {
        // Day 2 (01.01.1900) was a Monday.
        const double k = months ? MonthKey(p.Day) : std::floor((p.Day - 2) / 7);
        if (k != key)
            flush();
        key = k;
        sumDay += p.Day;
        sumValue += p.Value;
        series += p.Series;
        ++n;
    }
    flush();
    return means;
}
} // namespace

std::vector<ProgressChart::TimeLabel> ProgressChart::TimeLabels(double from, double to, int width, const QFont& font)
{
    return timeTicks(from, to, width, QFontMetrics(font));
}

bool ProgressChart::IsDense(double from, double to)
{
    return to - from > kDenseDays;
}

ProgressChart::ProgressChart(QWidget* parent)
    : QWidget(parent), background_(ColorFromNumber(design::WindowColor)),
      text_(ColorFromNumber(design::ButtonFaceColor))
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
    // What the points and the line mean where the days are many.
    p.setFont(axisFont);
    const QFontMetrics am(axisFont);
    const bool dense = IsDense(from_, to_);
    const int gap = std::max(2, am.height() / 4);
    const int left = rect.left() + am.horizontalAdvance("100 %") + 4 * gap;
    const int right = rect.right() - am.horizontalAdvance("XXXX");
    const bool months = dense && (right - left) / std::max(1.0, (to_ - from_) / 7) < kMinMeanGap;
    if (dense) {
        const QString meaning =
            months ? "Punkte: einzelne Tage, Linie: Mittel je Monat" : "Punkte: einzelne Tage, Linie: Mittel je Woche";
        p.drawText(QRect(rect.left() + 8, y, rect.width() - 16, am.height()), Qt::AlignRight | Qt::AlignVCenter,
                   meaning);
        y += am.height();
    }

    // Plot area.
    const int top = y + am.height() / 2;
    const int tick = std::max(4, am.height() / 3);
    const int bottom = rect.bottom() - am.height() - tick - 2 * gap;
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
        p.drawText(QRect(rect.left(), gy - am.height() / 2, left - rect.left() - 2 * gap, am.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // Time axis: labels that never run into each other, with the year where
    // the period spans years.
    p.setPen(QPen(text_, std::max(1, am.height() / 12)));
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(left, top, left, bottom);
    int labelsEnd = rect.left() - 1;
    for (const Tick& t : TimeLabels(from_, to_, right - left, axisFont)) {
        const int tx = static_cast<int>(std::lround(xOf(t.Day)));
        p.drawLine(tx, bottom, tx, bottom + tick);
        const int w = am.horizontalAdvance(t.Label);
        const int lx = std::clamp(tx - w / 2, rect.left(), rect.right() - w);
        if (lx <= labelsEnd + gap)
            continue;
        p.drawText(lx, bottom + tick + gap + am.ascent(), t.Label);
        labelsEnd = lx + w;
    }

    // Lines and points.
    p.setRenderHint(QPainter::Antialiasing, true);
    const int radius = std::max(2, h / 90);
    auto alone = [](const tProgressLine& pts, std::size_t i) {
        return (i == 0 || pts[i].Day - pts[i - 1].Day > kJoinDays) &&
               (i + 1 == pts.size() || pts[i + 1].Day - pts[i].Day > kJoinDays);
    };
    // A day without a neighbour to join is drawn large, with a ring, so
    // that a single day can be seen at a glance.
    auto drawAlone = [&](const tChartLine& line, const tProgressPoint& pt) {
        p.setBrush(line.Color);
        p.setPen(QPen(text_, std::max(1, radius / 2)));
        p.drawEllipse(QPointF(xOf(pt.Day), yOf(pt.Value)), radius * 2.5, radius * 2.5);
        p.setBrush(Qt::NoBrush);
    };
    for (const tChartLine& line : lines_) {
        const auto& pts = line.Points;
        if (dense) {
            // Every day a small faint point, the means a strong line.
            // Thousands of days: square dots in one call, without smoothing.
            QColor faint = line.Color;
            faint.setAlpha(120);
            std::vector<QPointF> dots;
            dots.reserve(pts.size());
            for (const tProgressPoint& pt : pts)
                dots.emplace_back(xOf(pt.Day), yOf(pt.Value));
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(faint, std::max(2, radius), Qt::SolidLine, Qt::SquareCap));
            p.drawPoints(dots.data(), static_cast<int>(dots.size()));
            p.setRenderHint(QPainter::Antialiasing, true);
            const tProgressLine means = bucketMeans(pts, months);
            const double join = months ? 62 : 2 * kJoinDays;
            p.setPen(QPen(line.Color, std::max(2, h / 110), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            std::vector<QPointF> run;
            auto flush = [&] {
                if (run.size() > 1)
                    p.drawPolyline(run.data(), static_cast<int>(run.size()));
                run.clear();
            };
            for (std::size_t i = 0; i < means.size(); ++i) {
                if (i > 0 && means[i].Day - means[i - 1].Day > join)
                    flush();
                run.emplace_back(xOf(means[i].Day), yOf(means[i].Value));
            }
            flush();
            for (std::size_t i = 0; i < pts.size(); ++i)
                if (alone(pts, i))
                    drawAlone(line, pts[i]);
            continue;
        }
        p.setPen(QPen(line.Color, std::max(2, h / 160)));
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const tProgressPoint& a = pts[i - 1];
            const tProgressPoint& b = pts[i];
            if (b.Day - a.Day > kJoinDays)
                continue;
            p.drawLine(QPointF(xOf(a.Day), yOf(a.Value)), QPointF(xOf(b.Day), yOf(b.Value)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(line.Color);
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (!alone(pts, i))
                p.drawEllipse(QPointF(xOf(pts[i].Day), yOf(pts[i].Value)), radius, radius);
        p.setBrush(Qt::NoBrush);
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (alone(pts, i))
                drawAlone(line, pts[i]);
    }
    p.restore();
}
