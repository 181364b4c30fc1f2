/*
 * Draws a bar chart from stored bars, scale limits and margins. DrawPanel is the common path: it
 * computes the margins, draws the title, derives the pixels per bar and per scale unit, and then
 * paints grid, plot frame and bars over one another. The helpers read barWidth_ and valueScale_,
 * so both must be set before they run. Printing() switches between texts and margins that follow
 * the window and fixed text sizes with margins scaled to the page. SetBarCount creates the bars
 * that SetBar later overwrites.
 */
#include "results/chart/ui/tGraphPanel.h"

#include "widgets/Align.h"
#include "widgets/Scaling.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Round.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

namespace {
const QString kTitleFont = "Comic Sans MS";
constexpr int kTitleSize = 14;
constexpr int kSmallestTitleSize = 6;
constexpr int kLabelSize = 9;
constexpr int kLabelGapScreen = 5;
constexpr int kLabelGapPrinted = 25;
constexpr int kTickLength = 10;

// The placeholders are meant to be overwritten; they come from a generator
// of their own so that building a chart never shifts the program's draws.
std::minstd_rand& placeholderSource()
{
    // One source serves all charts, and its fixed seed starts the same sequence in each run of the
    // program.
    static std::minstd_rand source(20261215u);
    return source;
}

// Gives 0 to n - 1, both included; n must be at least 1.
int placeholderDraw(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(placeholderSource());
}
} // namespace

// Halves each component, so a bar of (200, 90, 0) gets side and top faces of (100, 45, 0).
QColor DarkenedBarColor(const QColor& c)
{
    auto half = [](int v) { return std::max(0, v - RoundHalfEven(v / 2.0)); };
    return QColor(half(c.red()), half(c.green()), half(c.blue()));
}

tGraphPanel::tGraphPanel(QWidget* parent) : TDrawnPanel(parent)
{
    SetColor(backColor_);
    SetCaption(" ");
}

void tGraphPanel::SetBackColor(const QColor& c)
{
    // The colour is kept twice: backColor_ fills behind the chart's own drawing, while SetColor
    // passes it to the base panel. Both must change together.
    backColor_ = c;
    SetColor(c);
    update();
}

// Discards all earlier bars, so SetBar calls belong after this one. The first placeholder has the
// value 100, the others 60 to 89.
void tGraphPanel::SetBarCount(std::uint16_t n)
{
    bars_.clear();
    bars_.reserve(n);
    for (int i = 0; i < n; ++i) {
        tBarValue bar;
        // Drawing the three components in separate initialisers fixes their order; as constructor
        // arguments they could be evaluated in any order.
        int r = placeholderDraw(255), g = placeholderDraw(255), b = placeholderDraw(255);
        bar.Color = QColor(r, g, b);
        bar.Value = i == 0 ? 100 : 60 + placeholderDraw(30);
        bar.Name = "Bar" + QString::number(i);
        bars_.push_back(bar);
    }
    barWidth_ = 1.0;
    valueScale_ = 1.0;
    update();
}

// An index outside the bars changes nothing but still returns true. No repaint is requested here,
// so a caller changing a visible chart must see to that.
bool tGraphPanel::SetBar(int index, const QString& name, const QColor& color, double value)
{
    if (bars_.empty())
        return false;
    if (index >= 0 && index < static_cast<int>(bars_.size())) {
        bars_[index].Value = value;
        bars_[index].Color = color;
        bars_[index].Name = name;
    }
    return true;
}

bool tGraphPanel::PrintChart(QPainter& canvas, int Left, int Top, int Right, int Bottom)
{
    const bool drawn = Print(canvas, Left, Top, Right, Bottom);
    // Printing mode is left only after a completed drawing; when Print returns false the mode
    // stays as it was.
    if (drawn)
        SetPrinting(false);
    return drawn;
}

// Takes the parent's size at once, because the event filter reacts only to later resizes. Without
// a parent nothing happens.
void tGraphPanel::FillParent()
{
    if (!parentWidget())
        return;
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    // Also while the window is hidden (the screen scaling).
    SetAlign(this, TAlign::Client);
}

bool tGraphPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on to the base class, so following the parent's size does not swallow
    // its resize event.
    return TDrawnPanel::eventFilter(watched, event);
}

// On the screen the texts grow with the window the chart was scaled in.
int tGraphPanel::labelFontSize() const
{
    if (Printing())
        return kLabelSize;
    // The screen size never falls below the base size: a combined growth of 1.6 gives 14 points,
    // while 0.8 still gives 9.
    return std::max(kLabelSize, RoundHalfEven(kLabelSize * FontScale * DrawnTextGrowth(this)));
}

int tGraphPanel::titleFontSize() const
{
    if (Printing())
        return kTitleSize;
    return std::max(kTitleSize, RoundHalfEven(kTitleSize * FontScale * DrawnTextGrowth(this)));
}

// Returns the rectangle with its margins and the depth offset of the bars. For a height of 240, DX
// is 6 and DY is 3.
tGraphPanel::Frame tGraphPanel::margins(const TCanvas& canvas, int Left, int Top, int Right, int Bottom) const
{
    Frame f{Left, Top, Right, Bottom, leftFrame_, topFrame_, rightFrame_, bottomFrame_, 0, 0};
    const int H = Bottom - Top;
    if (!Printing()) {
        // The margins hold the title, the scale and the bar names: they grow
        // with the window like the texts in them.
        const ScaleFactors s = ControlScale(this);
        f.LF = ScaleValue(leftFrame_, s.fontScale, s.sx);
        f.TF = ScaleValue(topFrame_, s.fontScale, s.sy);
        f.RF = ScaleValue(rightFrame_, s.fontScale, s.sx);
        f.BF = ScaleValue(bottomFrame_, s.fontScale, s.sy);
    } else if (canvas.DeviceWidth() > 0 && canvas.DeviceHeight() > 0) {
        // Margins shrink with the share of the page used: a rectangle half as wide as the page
        // turns a left margin of 30 into 15.
        double sx = double(Right - Left) / canvas.DeviceWidth();
        double sy = double(H) / canvas.DeviceHeight();
        f.LF = RoundHalfEven(leftFrame_ * sx);
        f.TF = RoundHalfEven(topFrame_ * sy);
        f.RF = RoundHalfEven(rightFrame_ * sx);
        f.BF = RoundHalfEven(bottomFrame_ * sy);
    }
    f.DX = RoundHalfEven(H / 40.0);
    f.DY = RoundHalfEven(H / 80.0);
    // The bottom and right margins are kept at least as large as the depth offset, even when
    // scaling makes them tiny.
    f.BF = std::max(f.BF, f.DY);
    f.RF = std::max(f.RF, f.DX);
    return f;
}

void tGraphPanel::DrawPanel(TCanvas& canvas, int Left, int Top, int Right, int Bottom)
{
    if (Caption() != " ")
        SetCaption(" ");
    // The chart's printed lines have always met bevelled.
    canvas.SetPenJoin(Qt::BevelJoin);
    canvas.SetPen(barColor_, frameWidth_);
    canvas.SetBrush(backColor_);

    const Frame f = margins(canvas, Left, Top, Right, Bottom);
    // Copied before drawTitle changes the canvas font, so that the labels do not inherit the
    // title's family.
    QFont labelFont = canvas.Font();
    drawTitle(canvas, f);

    labelFont.setPointSize(labelFontSize());
    labelFont.setBold(false);
    labelFont.setItalic(false);
    labelFont.setUnderline(false);
    canvas.SetFont(labelFont);

    // Without bars only the title appears, and the division by their number below is avoided.
    if (bars_.empty())
        return;
    // A 400 by 240 area with unscaled margins leaves 344 pixels, so three bars get 114 each; the
    // integer division drops the remainder. Subtracting DX leaves room for the last bar's side
    // face.
    barWidth_ = (Right - Left - f.LF - f.RF - f.DX) / static_cast<int>(bars_.size());
    // In the same area 167 pixels remain for a scale of 0 to 100, or 1.67 per unit. Equal limits
    // fall back to 1.0 instead of dividing by zero.
    valueScale_ =
        maxScaleVal_ != minScaleVal_ ? (Bottom - Top - f.BF - f.TF - f.DY) / (maxScaleVal_ - minScaleVal_) : 1.0;
    // The order matters: the frame goes over the grid, and the filled bars cover both.
    drawGrid(canvas, f);
    drawPlotFrame(canvas, f);
    drawBars(canvas, f);
}

void tGraphPanel::drawTitle(TCanvas& canvas, const Frame& f)
{
    QFont titleFont = canvas.Font();
    titleFont.setFamily(kTitleFont);
    titleFont.setPointSize(titleFontSize());
    titleFont.setBold(false);
    titleFont.setItalic(false);
    titleFont.setUnderline(false);
    canvas.SetFont(titleFont);
    if (!Printing()) {
        int size = titleFontSize();
        // The title shrinks until it fits the top margin and then, from that size, until it fits
        // the width. At the smallest size it is drawn even if it still does not fit. The 3 extra
        // pixels match the offset added to the text position below.
        while (canvas.TextHeight("XXX") > f.TF + 3 && size > kSmallestTitleSize)
            canvas.SetFontSize(--size);
        while (canvas.TextWidth(title_) > f.Right - f.Left - f.LF - f.RF && size > kSmallestTitleSize)
            canvas.SetFontSize(--size);
    }
    canvas.TextOut((f.Right - f.Left - f.LF - f.RF - canvas.TextWidth(title_)) / 2 + f.Left + f.LF,
                   f.Top + f.TF - canvas.TextHeight("XXX") + 3, title_);
}

int tGraphPanel::yOf(const Frame& f, double v) const
{
    // Far beyond any page, yet still a pixel position: a value that is out
    // of all proportion must not overflow the coordinate.
    constexpr double kFarOff = 1 << 20;
    // With 1.67 pixels per unit a value of 60 lies 100 pixels above the base line. A non-finite
    // offset falls on the base line.
    const double offset = valueScale_ * v;
    return f.Bottom - f.BF - RoundHalfEven(std::isfinite(offset) ? std::clamp(offset, -kFarOff, kFarOff) : 0.0);
}

void tGraphPanel::drawGrid(TCanvas& canvas, const Frame& f)
{
    canvas.SetBrush(backColor_);
    canvas.SetPen(backLineColor_, 1, Qt::DotLine);
    // A step that does not advance would never reach the top of the scale.
    if (!(yRaster_ > 0) || !std::isfinite(minScaleVal_) || !std::isfinite(maxScaleVal_))
        return;
    const int gap = Printing() ? kLabelGapPrinted : kLabelGapScreen;
    // Starts one step above the minimum, where the plot frame already draws its lower edge. Limits
    // 0 and 100 with a step of 10 give lines at 10 to 100.
    for (double v = minScaleVal_ + yRaster_; v <= maxScaleVal_; v += yRaster_) {
        const int y = yOf(f, v);
        canvas.Line(f.Left + f.LF, y, f.Right - f.RF, y);
        // A failing label is reported and the loop goes on with the next grid line.
        try {
            const QString label = QString::number(v, 'f', 0);
            canvas.SetFontSize(labelFontSize());
            canvas.TextOut(f.Left + f.LF - canvas.TextWidth(label) - gap, y - canvas.TextHeight(label) / 2, label);
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
    }
}

void tGraphPanel::drawPlotFrame(TCanvas& canvas, const Frame& f)
{
    // A filled rectangle would paint over the grid lines just drawn.
    canvas.ClearBrush();
    canvas.SetPen(Printing() ? QColor(Qt::black) : backLineColor_);
    canvas.Rectangle(f.Left + f.LF, yOf(f, maxScaleVal_), f.Right - f.RF, yOf(f, minScaleVal_));
}

void tGraphPanel::drawBars(TCanvas& canvas, const Frame& f)
{
    Geometry g;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const tBarValue& bar = bars_[i];
        // A negative value keeps the place of the bar before it; the first
        // bar then stands flat at its own place. A value that is no number
        // at all counts as such a missing value.
        const bool hasValue = std::isfinite(bar.Value) && bar.Value >= 0;
        if (hasValue || i == 0) {
            // The front face takes the middle two thirds of its slot. With slots of 172 and the
            // plot starting at 30, the second bar runs from 231 to 345.
            g.XA = f.Left + f.LF + RoundHalfEven(i * barWidth_ + barWidth_ / 6);
            g.XB = f.Left + f.LF + RoundHalfEven(i * barWidth_ + 5 * barWidth_ / 6);
            g.YB = f.Bottom - f.BF;
            g.YT = hasValue ? yOf(f, bar.Value) : g.YB;
            // Shifted by DX, XC is the middle of the top face's rear edge.
            g.XC = g.XA + f.DX + RoundHalfEven((g.XB - g.XA) / 2.0);
        }
        DrawBar(canvas, f, bar, g);
    }
}

void tGraphPanel::DrawBar(TCanvas& canvas, const Frame& f, const tBarValue& bar, const Geometry& g)
{
    canvas.SetPen(Printing() ? QColor(Qt::black) : backLineColor_, 1, Qt::DotLine);
    canvas.ClearBrush();
    // Drawn before the faces, which then cover the part of the line behind the bar.
    canvas.Line(g.XC, g.YB - 1, g.XC, f.Bottom - f.BF - RoundHalfEven(maxScaleVal_ * valueScale_) + 1);

    canvas.SetPen(backLineColor_);
    canvas.SetBrush(backColor_);
    canvas.Line(g.XC, g.YB, g.XC, g.YB + kTickLength);

    canvas.TextOut(g.XC - canvas.TextWidth(bar.Name) / 2, g.YB + kTickLength + canvas.TextHeight(bar.Name), bar.Name);

    canvas.SetBrush(bar.Color);
    canvas.Polygon(QPolygon({QPoint(g.XA, g.YB), QPoint(g.XB, g.YB), QPoint(g.XB, g.YT), QPoint(g.XA, g.YT)}));

    // One darker brush serves both the side and the top face; each is the front edge moved right
    // by DX and up by DY.
    canvas.SetBrush(DarkenedBarColor(bar.Color));
    canvas.Polygon(QPolygon(
        {QPoint(g.XB, g.YB), QPoint(g.XB + f.DX, g.YB - f.DY), QPoint(g.XB + f.DX, g.YT - f.DY), QPoint(g.XB, g.YT)}));
    canvas.Polygon(QPolygon(
        {QPoint(g.XA, g.YT), QPoint(g.XB, g.YT), QPoint(g.XB + f.DX, g.YT - f.DY), QPoint(g.XA + f.DX, g.YT - f.DY)}));
}
