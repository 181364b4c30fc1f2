#include "results/daily/ui/KatFeedback.h"

#include "core/Globals.h"
#include "core/Round.h"
#include "users/Session.h"

#include <algorithm>

namespace {
using namespace canvas_colors;

const char* const kDepthNames[kMaxDepth + 1] = {"", "Stufe I", "Stufe II", "Stufe III", "Stufe IV"};

QString fixed0(double v)
{
    return QString::fromStdString(FixedNoDecimals(v));
}
} // namespace

tKatFeedback::tKatFeedback(QWidget* parent) : tFeedbackPanel(parent, 20) {}

void tKatFeedback::ComputeCategoryFeedback()
{
    ::ComputeCategoryFeedback(data_, SessionResults.get(), Summary, ::WortSessionsTotal, ::BildSessionsTotal,
                              FontScale);
}

void tKatFeedback::DrawPanel(TCanvas& c, int left, int top, int right, int bottom)
{
    const tCategoryFeedbackData& d = data_;
    const bool printing = Printing();
    const double sx = PageShare(c, left, right);
    auto fontSize = [&](int n) { return RoundHalfEven(d.Scale * sx * n); };
    const QColor ink = printing ? Black : textColor_;
    const QColor todayInk = printing ? Black : Green;
    const QColor earlierInk = printing ? Black : Silver;

    // Background: black on the screen, white on paper.
    c.SetFontColor(ink);
    c.SetBrush(printing ? White : Black);
    c.SetPen(Black, 1);
    c.Rectangle(left, top, right, bottom);

    lineHeight_ = static_cast<std::uint16_t>(std::max(0, (bottom - top) / 30));
    ClearCaption();
    const int lh = lineHeight_;

    const int lf = Grown(leftFrame_), rf = Grown(rightFrame_);
    const int colW = RoundHalfEven((right - left) - (lf - rf) * sx) / 7;
    const int x0 = left + lf;
    lastX0_ = x0;
    lastColW_ = colW;
    auto colRight = [&](int s) { return x0 + (s + 1) * colW; };
    const int xLabels = x0 + 6 * colW;

    // A row of four values, right-aligned in their columns.
    auto valueRow = [&](int y, const std::array<double, kMaxDepth + 1>& values) {
        for (int s = 1; s <= kMaxDepth; ++s) {
            const QString text = QString::fromStdString(PercentText(values[s]));
            c.TextOut(colRight(s) - c.TextWidth(text), y, text);
        }
    };
    // One kind of exercise from today's row on: "heute", the kind's name in
    // bold, the earlier row and "früher" in the given size.
    auto kindRows = [&](int& y, const QString& name, const std::array<double, kMaxDepth + 1>& today,
                        const std::array<double, kMaxDepth + 1>& earlier, int earlierLabelSize) {
        c.SetFontSize(fontSize(14));
        c.SetFontColor(todayInk);
        valueRow(y, today);
        c.SetFontSize(fontSize(16));
        c.TextOut(xLabels, y, "heute");
        y += 2 * lh;

        c.SetBold(true);
        c.SetFontColor(textColor_);
        c.TextOut(x0, y, name);

        c.SetBold(false);
        c.SetFontSize(fontSize(14));
        y += 2 * lh;
        c.SetFontColor(earlierInk);
        valueRow(y, earlier);
        c.SetFontSize(fontSize(earlierLabelSize));
        c.TextOut(xLabels, y, "früher");
    };

    // Title box
    int y = top + lh;
    c.SetFontSize(fontSize(16));
    c.SetFontColor(ink);
    const int th = c.TextHeight("XXX");
    c.SetPen(Green, 2);
    c.Rectangle(x0 - 3, y - 3, right - rf - 3, y + th + 3);
    c.ClearBrush();
    c.TextOut(x0, y, "ARBEITSGEDÄCHTNIS");
    const QString subtitle = "Wort-Fahndung/Bild-Fahndung";
    c.TextOut(right - rf - c.TextWidth(subtitle) - 10, y, subtitle);

    // Words under the depth headings
    y += 3 * lh;
    c.SetBold(false);
    c.SetFontSize(fontSize(14));
    c.SetFontColor(ink);
    for (int s = 1; s <= kMaxDepth; ++s) {
        const QString name = kDepthNames[s];
        c.TextOut(colRight(s) - c.TextWidth(name), y, name);
    }
    y += 4 * lh;
    kindRows(y, "Wörter", d.WortPctToday, d.WortPctEarlier, 16);

    // Pictures under a separator
    y += 6 * lh;
    c.SetPen(Green, 2);
    c.MoveTo(left + lf, y - 2 * lh);
    c.LineTo(right - rf, y - 2 * lh);
    kindRows(y, "Bilder", d.BildPctToday, d.BildPctEarlier, 14);

    // Counts and the meaning of the depths
    c.SetFontColor(textColor_);
    y += 3 * lh;
    c.SetPen(Green, 2);
    c.MoveTo(left + lf, y);
    c.LineTo(right - rf, y);
    y += lh;

    c.SetBold(true);
    c.SetFontSize(fontSize(11));
    c.TextOut(x0, y,
              "Anzahl Übungen: " + QString::number(d.WortSessionsToday) + "x Wörter (früher " +
                  fixed0(d.WortSessionsTotal) + "), " + QString::number(d.BildSessionsToday) +
                  " x Bilder (früher " + fixed0(d.BildSessionsTotal) + ")");

    c.SetBold(false);
    c.SetFontSize(fontSize(10));
    y += 2 * lh;
    const QString depths = "Stufen:  I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild abgefragt";
    c.TextOut(x0, y, depths);
    // The earlier count is kept per depth: it is not the number of series
    // the progress window counts. Said at the right end of the same line
    // where both fit, else on the line below.
    const QString counted = "„früher“ zählt Serien je abgefragter Stufe I–III, der Verlauf jede Serie einmal";
    const int countedLeft = right - rf - c.TextWidth(counted) - 10;
    if (countedLeft > x0 + c.TextWidth(depths) + c.TextWidth("XXX"))
        c.TextOut(countedLeft, y, counted);
    else
        c.TextOut(x0, y + c.TextHeight(counted) + 2, counted);
}
