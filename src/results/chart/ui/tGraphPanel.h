#pragma once
// A panel that draws a titled bar chart: pseudo-three-dimensional bars over
// a dotted value grid with scale labels, a name under each bar. The same
// drawing serves the screen, images and printed pages.
#include "results/chart/ui/tBarValue.h"
#include "widgets/DrawnPanel.h"

#include <cstdint>
#include <vector>

class QPainter;

class tGraphPanel : public TDrawnPanel {
    Q_OBJECT
public:
    explicit tGraphPanel(QWidget* parent = nullptr);

    // Setting these repaints the control.
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    QColor BarColor() const { return barColor_; }
    void SetBarColor(const QColor& c) { SetAndRepaint(barColor_, c); }
    QColor BackLineColor() const { return backLineColor_; }
    void SetBackLineColor(const QColor& c) { SetAndRepaint(backLineColor_, c); }
    std::uint16_t FrameWidth() const { return frameWidth_; }
    void SetFrameWidth(std::uint16_t w) { SetAndRepaint(frameWidth_, w); }
    std::uint16_t BarCount() const { return static_cast<std::uint16_t>(bars_.size()); }
    // Rebuilds the bars with placeholder colours, values and names.
    void SetBarCount(std::uint16_t n);
    double YRaster() const { return yRaster_; }
    void SetYRaster(double v) { SetAndRepaint(yRaster_, v); }
    std::uint16_t LeftFrame() const { return leftFrame_; }
    void SetLeftFrame(std::uint16_t v) { SetAndRepaint(leftFrame_, v); }
    std::uint16_t RightFrame() const { return rightFrame_; }
    void SetRightFrame(std::uint16_t v) { SetAndRepaint(rightFrame_, v); }
    std::uint16_t TopFrame() const { return topFrame_; }
    void SetTopFrame(std::uint16_t v) { SetAndRepaint(topFrame_, v); }
    std::uint16_t BottomFrame() const { return bottomFrame_; }
    void SetBottomFrame(std::uint16_t v) { SetAndRepaint(bottomFrame_, v); }

    // Setting these only stores the value; the next drawing uses it.
    QString Title() const { return title_; }
    void SetTitle(const QString& t) { title_ = t; }
    double MaxScaleVal() const { return maxScaleVal_; }
    void SetMaxScaleVal(double v) { maxScaleVal_ = v; }
    double MinScaleVal() const { return minScaleVal_; }
    void SetMinScaleVal(double v) { minScaleVal_ = v; }
    double XRaster() const { return xRaster_; }
    void SetXRaster(double v) { xRaster_ = v; }

    // Pixels per bar and per scale unit of the latest drawing.
    double BarWidth() const { return barWidth_; }
    double ValueScale() const { return valueScale_; }

    const std::vector<tBarValue>& Bars() const { return bars_; }
    // Sets bar index; false only when the chart has no bar at all.
    bool SetBar(int index, const QString& name, const QColor& color, double value);

    // Draws into the rectangle; false while another drawing is under way.
    // An error inside the drawing is passed on.
    bool DrawChart(QPainter& canvas, int Left, int Top, int Right, int Bottom)
    {
        return Draw(canvas, Left, Top, Right, Bottom);
    }
    // Draws on a page (the painter's device), margins scaled to the share of
    // the page the rectangle takes; errors are shown as "Fehler: " + text.
    // Printing ends with a finished drawing.
    bool PrintChart(QPainter& canvas, int Left, int Top, int Right, int Bottom);

    // Keeps the chart filling its parent, as the panels of the result windows
    // hold their charts.
    void FillParent();

protected:
    struct Geometry {
        int XA = 0, XB = 0, XC = 0, YT = 0, YB = 0;
    };
    struct Frame {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        int LF = 0, TF = 0, RF = 0, BF = 0, DX = 0, DY = 0;
    };
    // One bar with its centre line, tick, name and three faces.
    virtual void DrawBar(TCanvas& canvas, const Frame& f, const tBarValue& bar, const Geometry& g);

    void DrawPanel(TCanvas& canvas, int Left, int Top, int Right, int Bottom) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Frame margins(const TCanvas& canvas, int Left, int Top, int Right, int Bottom) const;
    void drawTitle(TCanvas& canvas, const Frame& f);
    void drawGrid(TCanvas& canvas, const Frame& f);
    void drawPlotFrame(TCanvas& canvas, const Frame& f);
    void drawBars(TCanvas& canvas, const Frame& f);
    int yOf(const Frame& f, double v) const;
    int labelFontSize() const;
    int titleFontSize() const;

    QColor backColor_{192, 192, 192};
    QColor barColor_{0, 0, 0};
    QColor backLineColor_{128, 128, 128};
    std::uint16_t frameWidth_ = 0;
    QString title_;
    double maxScaleVal_ = 100;
    double minScaleVal_ = 0;
    double xRaster_ = 10;
    double yRaster_ = 10;
    std::uint16_t leftFrame_ = 30;
    std::uint16_t rightFrame_ = 20;
    std::uint16_t topFrame_ = 20;
    std::uint16_t bottomFrame_ = 50;
    double barWidth_ = 1.0;
    double valueScale_ = 1.0;
    std::vector<tBarValue> bars_;
};

// The colour of the side and top faces: each component c becomes
// c - round(c / 2).
QColor DarkenedBarColor(const QColor& c);
