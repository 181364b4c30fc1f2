#pragma once
// One progress chart: a heading, the line in words, and one or more lines of
// daily values over time. Days without a value leave a gap in time; points
// further apart than a week are not joined, and a day alone is drawn large.
// Over a long period the days are faint points under a line of means.
#include "results/progress/Progress.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

struct tChartLine {
    QString Name;
    QColor Color;
    tProgressLine Points;
};

class ProgressChart : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChart(QWidget* parent = nullptr);

    void SetTitle(const QString& title)
    {
        title_ = title;
        update();
    }
    QString Title() const { return title_; }
    void SetSummary(const QString& text)
    {
        summary_ = text;
        update();
    }
    QString Summary() const { return summary_; }
    // The days shown: from (inclusive) to (inclusive).
    void SetDays(double from, double to)
    {
        from_ = from;
        to_ = to;
        update();
    }
    double FirstDay() const { return from_; }
    double LastDay() const { return to_; }
    // The value axis: lo..hi, its name ("Ziffern", "%").
    void SetScale(double lo, double hi, const QString& unit);
    double ScaleLow() const { return lo_; }
    double ScaleHigh() const { return hi_; }
    QString Unit() const { return unit_; }
    void SetLines(std::vector<tChartLine> lines)
    {
        lines_ = std::move(lines);
        update();
    }
    const std::vector<tChartLine>& Lines() const { return lines_; }

    void SetColors(const QColor& background, const QColor& text)
    {
        background_ = background;
        text_ = text;
        update();
    }

    // Draws the chart into rect; text sizes follow the rect's height.
    void Draw(QPainter& p, const QRect& rect) const;
    // A period this long shows its days as faint points under a line of
    // weekly (or monthly) means.
    static bool IsDense(double from, double to);
    // The labels of the time axis over width pixels in font: weeks, months
    // or years, the year named where the period spans years, never closer
    // than two letters.
    struct TimeLabel {
        double Day;
        QString Label;
    };
    static std::vector<TimeLabel> TimeLabels(double from, double to, int width, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString summary_;
    double from_ = 0.0;
    double to_ = 0.0;
    double lo_ = 0.0;
    double hi_ = 10.0;
    QString unit_;
    std::vector<tChartLine> lines_;
    QColor background_;
    QColor text_;
};
