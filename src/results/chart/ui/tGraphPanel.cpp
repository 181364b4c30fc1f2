#include "results/chart/ui/tGraphPanel.h"

#include "widgets/Align.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Round.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

namespace {
const QColor kSilver(192, 192, 192);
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
    static std::minstd_rand source(20261215u);
    return source;
}

int placeholderDraw(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(placeholderSource());
}
} // namespace

QColor DarkenedBarColor(const QColor& c)
{
    auto half = [](int v) { return std::max(0, v - RoundHalfEven(v / 2.0)); };
    return QColor(half(c.red()), half(c.green()), half(c.blue()));
}

tGraphPanel::tGraphPanel(QWidget* parent) : TPanel(parent)
{
    SetColor(backColor_);
    SetCaption(" ");
}

void tGraphPanel::SetBackColor(const QColor& c)
{
    backColor_ = c;
    SetColor(c);
    update();
}

void tGraphPanel::SetBarColor(const QColor& c)
{
    barColor_ = c;
    update();
}

void tGraphPanel::SetBackLineColor(const QColor& c)
{
    backLineColor_ = c;
    update();
}

void tGraphPanel::SetFrameWidth(std::uint16_t w)
{
    frameWidth_ = w;
    update();
}

void tGraphPanel::SetBarCount(std::uint16_t n)
{
    bars_.clear();
    bars_.reserve(n);
    for (int i = 0; i < n; ++i) {
        tBarValue bar;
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

void tGraphPanel::SetYRaster(double v)
{
    yRaster_ = v;
    update();
}

void tGraphPanel::SetLeftFrame(std::uint16_t v)
{
    leftFrame_ = v;
    update();
}

void tGraphPanel::SetRightFrame(std::uint16_t v)
{
    rightFrame_ = v;
    update();
}

void tGraphPanel::SetTopFrame(std::uint16_t v)
{
    topFrame_ = v;
    update();
}

void tGraphPanel::SetBottomFrame(std::uint16_t v)
{
    bottomFrame_ = v;
    update();
}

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

bool tGraphPanel::DrawChart(QPainter& canvas, int Left, int Top, int Right, int Bottom)
{
    if (painting_)
        return false;
    painting_ = true;
    try {
        drawSteps(canvas, Left, Top, Right, Bottom);
    } catch (...) {
        painting_ = false;
        throw;
    }
    painting_ = false;
    return true;
}

bool tGraphPanel::PrintChart(QPainter& canvas, int Left, int Top, int Right, int Bottom)
{
    printing_ = true;
    try {
        bool drawn = DrawChart(canvas, Left, Top, Right, Bottom);
        if (drawn)
            printing_ = false;
        return drawn;
    } catch (const std::exception& e) {
        ShowMessage(std::string("Fehler: ") + e.what());
    }
    return false;
}

void tGraphPanel::paintEvent(QPaintEvent* event)
{
    TPanel::paintEvent(event);
    printing_ = false;
    QPainter painter(this);
    try {
        DrawChart(painter, 0, 0, width(), height());
    } catch (const std::exception& e) {
        ShowMessage(std::string("Fehler: ") + e.what());
    }
}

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
    return TPanel::eventFilter(watched, event);
}

int tGraphPanel::labelFontSize() const
{
    if (printing_)
        return kLabelSize;
    return std::max(kLabelSize, RoundHalfEven(kLabelSize * FontScale));
}

tGraphPanel::Frame tGraphPanel::margins(QPainter& painter, int Left, int Top, int Right, int Bottom) const
{
    Frame f{Left, Top, Right, Bottom, leftFrame_, topFrame_, rightFrame_, bottomFrame_, 0, 0};
    const int H = Bottom - Top;
    if (printing_ && painter.device() && painter.device()->width() > 0 && painter.device()->height() > 0) {
        double sx = double(Right - Left) / painter.device()->width();
        double sy = double(H) / painter.device()->height();
        f.LF = RoundHalfEven(leftFrame_ * sx);
        f.TF = RoundHalfEven(topFrame_ * sy);
        f.RF = RoundHalfEven(rightFrame_ * sx);
        f.BF = RoundHalfEven(bottomFrame_ * sy);
    }
    f.DX = RoundHalfEven(H / 40.0);
    f.DY = RoundHalfEven(H / 80.0);
    f.BF = std::max(f.BF, f.DY);
    f.RF = std::max(f.RF, f.DX);
    return f;
}

void tGraphPanel::drawSteps(QPainter& painter, int Left, int Top, int Right, int Bottom)
{
    if (Caption() != " ")
        SetCaption(" ");
    tChartCanvas canvas(painter, trace_);
    canvas.font = font();
    canvas.penWidth = frameWidth_;
    canvas.brushColor = backColor_;
    canvas.penColor = barColor_;

    const Frame f = margins(painter, Left, Top, Right, Bottom);
    const QString fontName = canvas.font.family();
    drawTitle(canvas, f);

    canvas.brushColor = kSilver;
    canvas.font.setFamily(fontName);
    canvas.font.setPointSize(labelFontSize());
    canvas.font.setBold(false);
    canvas.font.setItalic(false);

    if (bars_.empty())
        return;
    barWidth_ = (Right - Left - f.LF - f.RF - f.DX) / static_cast<int>(bars_.size());
    valueScale_ =
        maxScaleVal_ != minScaleVal_ ? (Bottom - Top - f.BF - f.TF - f.DY) / (maxScaleVal_ - minScaleVal_) : 1.0;
    drawGrid(canvas, f);
    drawPlotFrame(canvas, f);
    drawBars(canvas, f);
}

void tGraphPanel::drawTitle(tChartCanvas& canvas, const Frame& f)
{
    canvas.font.setFamily(kTitleFont);
    canvas.font.setPointSize(kTitleSize);
    canvas.font.setBold(false);
    canvas.font.setItalic(false);
    canvas.font.setUnderline(false);
    if (!printing_) {
        int size = kTitleSize;
        while (canvas.TextHeight("XXX") > f.TF + 3 && size > kSmallestTitleSize)
            canvas.font.setPointSize(--size);
        while (canvas.TextWidth(title_) > f.Right - f.Left - f.LF - f.RF && size > kSmallestTitleSize)
            canvas.font.setPointSize(--size);
    }
    canvas.TextOut((f.Right - f.Left - f.LF - f.RF - canvas.TextWidth(title_)) / 2 + f.Left + f.LF,
                   f.Top + f.TF - canvas.TextHeight("XXX") + 3, title_);
}

int tGraphPanel::yOf(const Frame& f, double v) const
{
    // Far beyond any page, yet still a pixel position: a value that is out
    // of all proportion must not overflow the coordinate.
    constexpr double kFarOff = 1 << 20;
    const double offset = valueScale_ * v;
    return f.Bottom - f.BF - RoundHalfEven(std::isfinite(offset) ? std::clamp(offset, -kFarOff, kFarOff) : 0.0);
}

void tGraphPanel::drawGrid(tChartCanvas& canvas, const Frame& f)
{
    canvas.brushColor = backColor_;
    canvas.penWidth = 1;
    canvas.penStyle = Qt::DotLine;
    canvas.penColor = backLineColor_;
    // A step that does not advance would never reach the top of the scale.
    if (!(yRaster_ > 0) || !std::isfinite(minScaleVal_) || !std::isfinite(maxScaleVal_))
        return;
    const int gap = printing_ ? kLabelGapPrinted : kLabelGapScreen;
    for (double v = minScaleVal_ + yRaster_; v <= maxScaleVal_; v += yRaster_) {
        const int y = yOf(f, v);
        canvas.Line(f.Left + f.LF, y, f.Right - f.RF, y);
        try {
            const QString label = QString::number(v, 'f', 0);
            canvas.font.setPointSize(labelFontSize());
            canvas.TextOut(f.Left + f.LF - canvas.TextWidth(label) - gap, y - canvas.TextHeight(label) / 2, label);
        } catch (const std::exception& e) {
            ShowMessage(e.what());
        }
    }
}

void tGraphPanel::drawPlotFrame(tChartCanvas& canvas, const Frame& f)
{
    canvas.brushClear = true;
    canvas.penWidth = 1;
    canvas.penStyle = Qt::SolidLine;
    canvas.penColor = printing_ ? QColor(Qt::black) : backLineColor_;
    canvas.Rectangle(f.Left + f.LF, yOf(f, maxScaleVal_), f.Right - f.RF, yOf(f, minScaleVal_));
}

void tGraphPanel::drawBars(tChartCanvas& canvas, const Frame& f)
{
    Geometry g;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const tBarValue& bar = bars_[i];
        // A negative value keeps the place of the bar before it; the first
        // bar then stands flat at its own place. A value that is no number
        // at all counts as such a missing value.
        const bool hasValue = std::isfinite(bar.Value) && bar.Value >= 0;
        if (hasValue || i == 0) {
            g.XA = f.Left + f.LF + RoundHalfEven(i * barWidth_ + barWidth_ / 6);
            g.XB = f.Left + f.LF + RoundHalfEven(i * barWidth_ + 5 * barWidth_ / 6);
            g.YB = f.Bottom - f.BF;
            g.YT = hasValue ? yOf(f, bar.Value) : g.YB;
            g.XC = g.XA + f.DX + RoundHalfEven((g.XB - g.XA) / 2.0);
        }
        DrawBar(canvas, f, bar, g);
    }
}

void tGraphPanel::DrawBar(tChartCanvas& canvas, const Frame& f, const tBarValue& bar, const Geometry& g)
{
    canvas.penWidth = 1;
    canvas.penStyle = Qt::DotLine;
    canvas.penColor = printing_ ? QColor(Qt::black) : backLineColor_;
    canvas.brushClear = true;
    canvas.Line(g.XC, g.YB - 1, g.XC, f.Bottom - f.BF - RoundHalfEven(maxScaleVal_ * valueScale_) + 1);

    canvas.penStyle = Qt::SolidLine;
    canvas.penColor = backLineColor_;
    canvas.brushClear = false;
    canvas.brushColor = backColor_;
    canvas.Line(g.XC, g.YB, g.XC, g.YB + kTickLength);

    canvas.TextOut(g.XC - canvas.TextWidth(bar.Name) / 2, g.YB + kTickLength + canvas.TextHeight(bar.Name), bar.Name);

    canvas.penWidth = 1;
    canvas.penColor = backLineColor_;
    canvas.brushColor = bar.Color;
    canvas.Polygon(QPolygon({QPoint(g.XA, g.YB), QPoint(g.XB, g.YB), QPoint(g.XB, g.YT), QPoint(g.XA, g.YT)}));

    canvas.brushColor = DarkenedBarColor(bar.Color);
    canvas.Polygon(QPolygon(
        {QPoint(g.XB, g.YB), QPoint(g.XB + f.DX, g.YB - f.DY), QPoint(g.XB + f.DX, g.YT - f.DY), QPoint(g.XB, g.YT)}));
    canvas.Polygon(QPolygon(
        {QPoint(g.XA, g.YT), QPoint(g.XB, g.YT), QPoint(g.XB + f.DX, g.YT - f.DY), QPoint(g.XA + f.DX, g.YT - f.DY)}));
}
