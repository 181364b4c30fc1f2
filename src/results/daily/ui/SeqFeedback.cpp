#include "results/daily/ui/SeqFeedback.h"

#include "core/Globals.h"
#include "core/Round.h"
#include "results/daily/CategoryFeedbackData.h"
#include "users/Session.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace canvas_colors;

const char* const kModeTitles[kModeCount + 1] = {"", "nur Hören", "nur Sehen", "Hören und Sehen"};

QString fixed0(double v)
{
    return QString::fromStdString(FixedNoDecimals(v));
}
} // namespace

SeqFeedback::SeqFeedback(QWidget* parent) : tFeedbackPanel(parent, 12) {}

void SeqFeedback::ComputeSpanFeedback()
{
    ::ComputeSpanFeedback(data_, SessionResults.get(), Summary, ::TeleSessionsTotal, ::MemoSessionsTotal, FontScale);
}

void SeqFeedback::drawMaxCircle(TCanvas& c, int x, int y, int radius)
{
    c.SetPen(Printing() ? Black : Green, 2, Qt::SolidLine);
    c.Ellipse(x - radius, y - radius, x + radius, y + radius);
}

namespace {
// A mean that lies on no scale (not finite, negative, beyond the longest
// length) draws no line rather than one that leaves the panel.
bool drawableMean(double v, int maxSpan)
{
    return std::isfinite(v) && v != kMissingDouble && v >= 0.0 && v <= maxSpan + 1;
}
} // namespace

void SeqFeedback::drawSpanLines(TCanvas& c, int xs, int x0, int colW, int yToday, int yEarlier, double today,
                                double earlier)
{
    if (drawableMean(earlier, data_.MaxSpan)) {
        const int xe = RoundHalfEven(colW * earlier + x0);
        if (Printing())
            c.SetPen(Black, 1, Qt::DotLine);
        else
            c.SetPen(Silver, 2, Qt::SolidLine);
        c.Ellipse(xs - 3, yEarlier - 3, xs + 3, yEarlier + 3);
        c.Ellipse(xe - 3, yEarlier - 3, xe + 3, yEarlier + 3);
        c.MoveTo(xs, yEarlier);
        c.LineTo(xe, yEarlier);
    }
    if (drawableMean(today, data_.MaxSpan)) {
        const int xt = RoundHalfEven(colW * today + x0);
        c.SetPen(Printing() ? Black : Blue, 2, Qt::SolidLine);
        c.Ellipse(xs - 3, yToday - 3, xs + 3, yToday + 3);
        c.Ellipse(xt - 3, yToday - 3, xt + 3, yToday + 3);
        c.MoveTo(xs, yToday);
        c.LineTo(xt, yToday);
    }
}

void SeqFeedback::DrawPanel(TCanvas& c, int left, int top, int right, int bottom)
{
    const tSpanFeedbackData& d = data_;
    const bool printing = Printing();
    const double sx = PageShare(c, left, right);
    auto fontSize = [&](int n) { return RoundHalfEven(d.Scale * sx * n); };

    // Background
    c.SetBrush(Color());
    c.Rectangle(left, top, right, bottom);
    c.SetFontColor(textColor_);

    lineHeight_ = static_cast<std::uint16_t>(std::max(0, (bottom - top) / 32));
    lineDistance_ = static_cast<std::uint16_t>(lineHeight_ / 3);
    ClearCaption();
    const int lh = lineHeight_;
    const int ld = lineDistance_;

    // Geometry of the scales; the label column is as wide as its longest
    // possible text in the panel's own font.
    const int lf = Grown(leftFrame_), rf = Grown(rightFrame_);
    const int labelW = c.TextWidth("Memo.1000/100000");
    const int colW = (right - left - lf - rf - labelW) / (d.MaxSpan + 2);
    const int x0 = left + lf + labelW;
    lastX0_ = x0;
    lastColW_ = colW;
    const int xLabel = left + lf;

    // Title box
    int y = top + lh;
    c.SetFontSize(fontSize(16));
    c.SetFontColor(textColor_);
    int th = c.TextHeight("XXX");
    // The frame keeps a gap to the title in proportion to its letters: on
    // paper three pixels are nothing.
    const int pad = std::max(3, th / 5);
    c.SetPen(Green, 2);
    c.Rectangle(left + lf - 3, y - pad, right - rf - 3, y + th + pad);
    c.ClearBrush();
    c.TextOut(xLabel + pad - 3, y, "GEDÄCHTNISSPANNE");
    const QString subtitle = "Telefonvermittlung / Memo-Protokoll";
    c.TextOut(right - rf - c.TextWidth(subtitle) - 7 - pad, y, subtitle);
    y += 2 * lh;

    // Circle radius of the maximum marks; on paper at least as large as the
    // numbers it surrounds.
    int radius = Grown(circleRadius_);
    // One scale at centre line y: its label and counts, the numbers from the
    // first length on with the circle round the earlier maximum, the lines of
    // the mean safe results.
    auto scale = [&](int cy, const QString& label, int first, int countToday, double sessionsEarlier, int maxEarlier,
                     double safeToday, double safeEarlier) {
        if (d.MaxSpan >= first) {
            const int ly = cy - th / 2;
            c.TextOut(xLabel, ly, label);
            c.TextOut(xLabel, ly + lh, " n=" + QString::number(countToday) + "/" + fixed0(sessionsEarlier));
            for (int k = first; k <= d.MaxSpan; ++k) {
                const QString number = QString::number(k);
                c.TextOut(x0 + k * colW - c.TextWidth(number) / 2, ly, number);
                if (k == maxEarlier)
                    drawMaxCircle(c, x0 + k * colW, cy, radius);
            }
        }
        drawSpanLines(c, x0 + colW, x0, colW, cy + lh, cy + lh + ld, safeToday, safeEarlier);
    };
    for (int m = 1; m <= kModeCount; ++m) {
        const int blockTop = y;
        c.SetBold(true);
        c.SetFontSize(fontSize(16));
        c.SetFontColor(textColor_);
        c.TextOut(xLabel, y, kModeTitles[m]);

        c.SetBold(false);
        y += 2 * lh;
        c.SetFontSize(fontSize(12));
        c.SetFontColor(textColor_);
        th = c.TextHeight("XXX");
        radius = Grown(circleRadius_);
        if (printing)
            radius = std::max({int(circleRadius_), th, c.TextWidth("X")});

        // Telephone scale: numbers start at length 3.
        scale(y, "Tel.", 3, d.TeleCountToday[m], d.TeleSessionsEarlier[m], d.TeleMaxEarlier[m], d.TeleSafeToday[m],
              d.TeleSafeEarlier[m]);
        y += 3 * lh + ld;

        // Sequence scale: numbers start at length 1.
        scale(y, "Memo", 1, d.MemoCountToday[m], d.MemoSessionsEarlier[m], d.MemoMaxEarlier[m], d.MemoSafeToday[m],
              d.MemoSafeEarlier[m]);

        y += 2 * lh + 2 * ld;
        c.SetPen(printing ? Black : Green, 2, Qt::SolidLine);
        c.Rectangle(left + lf - 3, blockTop, right - rf - 3, y);
        y += 3;
    }

    // Count line
    c.SetFontSize(fontSize(12));
    c.SetBold(true);
    int x = xLabel;
    c.TextOut(x, y,
              "Anzahl Übungen: " + QString::number(d.TeleSessionsToday) + " x Telefon (früher " +
                  fixed0(d.TeleSessionsTotal) + "), " + QString::number(d.MemoSessionsToday) +
                  " x Bilder, (früher " + fixed0(d.MemoSessionsTotal) + ")");
    y += 2 * lh;
    c.SetBold(false);

    // Legend
    const int w5 = c.TextWidth("xxxxx");
    const int my = y + c.TextHeight("XXX") / 2;
    const QString today = "Sicheres Ergebnis (heute)";
    const QString earlier = "Sicheres Ergebnis (früher)";
    if (printing)
        c.SetPen(Black, 2);
    else
        c.SetPen(Blue, 1);
    c.MoveTo(x, my);
    c.LineTo(x + w5, my);
    c.TextOut(x + RoundHalfEven(w5 * 1.1), y, today);
    x = x + RoundHalfEven(w5 * 1.3) + c.TextWidth(today);

    if (printing)
        c.SetPen(Black, 1, Qt::DotLine);
    else
        c.SetPen(Silver, 2, Qt::SolidLine);
    c.MoveTo(x, my);
    c.LineTo(x + w5, my);
    x = x + RoundHalfEven(w5 * 1.1);
    c.TextOut(x, y, earlier);
    x = x + c.TextWidth(earlier) + RoundHalfEven(w5 * 1.2);

    c.SetPen(printing ? Black : Green, 2, Qt::SolidLine);
    c.Ellipse(x, y, x + 2 * radius, y + 2 * radius);
    x = x + 2 * radius;
    c.TextOut(x, y, "max. Ergebnis (früher)");
}
