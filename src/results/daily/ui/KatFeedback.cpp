#include "results/daily/ui/KatFeedback.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Round.h"
#include "users/Session.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {
using namespace feedback_colors;

const char* const kDepthNames[kMaxDepth + 1] = {"", "Stufe I", "Stufe II", "Stufe III", "Stufe IV"};

struct PaintingGuard {
    bool& flag;
    explicit PaintingGuard(bool& f) : flag(f) { flag = true; }
    ~PaintingGuard() { flag = false; }
};

QString fixed0(double v)
{
    return QString::fromStdString(FixedNoDecimals(v));
}
} // namespace

tKatFeedback::tKatFeedback(QWidget* parent) : TPanel(parent)
{
    QFont f("Arial");
    f.setPointSize(8);
    setFont(f);
    SetColor(QColor(Qt::black));
}

void tKatFeedback::SetLineHeight(std::uint16_t v)
{
    lineHeight_ = v;
    update();
}

void tKatFeedback::SetLeftFrame(std::uint16_t v)
{
    leftFrame_ = v;
    update();
}

void tKatFeedback::SetRightFrame(std::uint16_t v)
{
    rightFrame_ = v;
    update();
}

void tKatFeedback::SetTextColor(const QColor& c)
{
    textColor_ = c;
    update();
}

void tKatFeedback::ComputeCategoryFeedback()
{
    ::ComputeCategoryFeedback(data_, SessionResults.get(), Summary, ::WortSessionsTotal, ::BildSessionsTotal,
                              FontScale);
}

void tKatFeedback::paintEvent(QPaintEvent* event)
{
    TPanel::paintEvent(event);
    printing_ = false;
    QPainter p(this);
    DrawFeedback(p, 0, 0, width(), height());
}

void tKatFeedback::PrintFeedback(QPainter& printerCanvas, int left, int top, int right, int bottom)
{
    printing_ = true;
    try {
        DrawFeedback(printerCanvas, left, top, right, bottom);
    } catch (const std::exception& e) {
        ShowMessage(std::string("Fehler: ") + e.what());
    }
}

bool tKatFeedback::DrawFeedback(QPainter& canvas, int left, int top, int right, int bottom)
{
    if (painting_)
        return false;
    PaintingGuard guard(painting_);
    drawPanel(canvas, left, top, right, bottom);
    return true;
}

void tKatFeedback::drawPanel(QPainter& canvas, int left, int top, int right, int bottom)
{
    const tCategoryFeedbackData& d = data_;
    tFeedbackCanvas c(canvas, font(), record_);

    double sx = 1.0;
    if (printing_ && c.DeviceWidth() > 0)
        sx = double(right - left) / c.DeviceWidth();
    auto fontSize = [&](int n) { return ScaledFontSize(d.Scale, sx, n); };
    const QColor ink = printing_ ? Black : textColor_;
    const QColor todayInk = printing_ ? Black : Green;
    const QColor earlierInk = printing_ ? Black : Silver;

    // Background: black on the screen, white on paper.
    c.SetFontColor(ink);
    c.SetBrush(printing_ ? White : Black);
    c.SetPen(Black, 1);
    c.Rectangle(left, top, right, bottom);

    lineHeight_ = static_cast<std::uint16_t>(std::max(0, (bottom - top) / 30));
    if (!Caption().isEmpty())
        SetCaption(QString());
    const int lh = lineHeight_;

    const int colW = RoundHalfEven((right - left) - (leftFrame_ - rightFrame_) * sx) / 7;
    const int x0 = left + leftFrame_;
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

    // Title box
    int y = top + lh;
    c.SetFontSize(fontSize(16));
    c.SetFontColor(ink);
    const int th = c.TextHeight("XXX");
    c.SetPen(Green, 2);
    c.Rectangle(x0 - 3, y - 3, right - rightFrame_ - 3, y + th + 3);
    c.ClearBrush();
    c.TextOut(x0, y, "ARBEITSGEDÄCHTNIS");
    const QString subtitle = "Wort-Fahndung/Bild-Fahndung";
    c.TextOut(right - rightFrame_ - c.TextWidth(subtitle) - 10, y, subtitle);

    y += 3 * lh;
    c.SetBold(false);
    c.SetFontSize(fontSize(14));
    const int headY = y;
    y += 4 * lh;

    // Words: depth headings, today's row
    for (int s = 1; s <= kMaxDepth; ++s) {
        c.SetFontColor(ink);
        const QString name = kDepthNames[s];
        c.TextOut(colRight(s) - c.TextWidth(name), headY, name);
        c.SetFontColor(todayInk);
        const QString text = QString::fromStdString(PercentText(d.WortPctToday[s]));
        c.TextOut(colRight(s) - c.TextWidth(text), y, text);
    }
    c.SetFontSize(fontSize(16));
    c.TextOut(xLabels, y, "heute");
    y += 2 * lh;

    c.SetBold(true);
    c.SetFontSize(fontSize(16));
    c.SetFontColor(textColor_);
    c.TextOut(x0, y, "Wörter");

    c.SetBold(false);
    c.SetFontSize(fontSize(14));
    y += 2 * lh;
    c.SetFontColor(earlierInk);
    valueRow(y, d.WortPctEarlier);
    c.SetFontSize(fontSize(16));
    c.TextOut(xLabels, y, "früher");

    // Pictures: today's row under a separator
    y += 6 * lh;
    c.SetFontSize(fontSize(14));
    c.SetFontColor(todayInk);
    valueRow(y, d.BildPctToday);
    c.SetPen(Green, 2);
    c.MoveTo(left + leftFrame_, y - 2 * lh);
    c.LineTo(right - rightFrame_, y - 2 * lh);
    c.SetFontSize(fontSize(16));
    c.TextOut(xLabels, y, "heute");
    y += 2 * lh;

    c.SetBold(true);
    c.SetFontSize(fontSize(16));
    c.SetFontColor(textColor_);
    c.TextOut(x0, y, "Bilder");

    c.SetBold(false);
    c.SetFontSize(fontSize(14));
    y += 2 * lh;
    c.SetFontColor(earlierInk);
    valueRow(y, d.BildPctEarlier);
    c.TextOut(xLabels, y, "früher");

    // Counts and the meaning of the depths
    c.SetFontColor(textColor_);
    y += 3 * lh;
    c.SetPen(Green, 2);
    c.MoveTo(left + leftFrame_, y);
    c.LineTo(right - rightFrame_, y);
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
    c.TextOut(x0, y, "Stufen:  I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild abgefragt");
}
