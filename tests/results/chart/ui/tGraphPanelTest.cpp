/*
 * Draws bar charts into images and compares both the pixels and the recorded drawing operations
 * with the expected geometry. The helper draw() attaches a trace to the chart, calls DrawChart or
 * PrintChart and returns image, operations and result together; opsOf and the functions built on
 * it then pick out grid lines, texts or bar faces in drawing order. Two derived charts reach what
 * a finished image cannot show: ProbeChart runs code in the middle of a drawing, and CountingChart
 * counts paint events. The rest covers the property values, the repaint rules and input such as a
 * zero grid step or values that are not finite.
 */
#include "results/chart/ui/tGraphPanel.h"

#include "core/Round.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

const QColor kLine(128, 128, 128);
const QColor kSilver(192, 192, 192);

// One finished drawing: the pixels, the operations in the order they were made, and what the draw
// call returned.
struct Drawing {
    QImage image;
    std::vector<tCanvasOp> ops;
    bool result = false;
};

// Without a rectangle the chart gets the whole image, and print chooses PrintChart over DrawChart.
Drawing draw(tGraphPanel& chart, int w, int h, bool print = false, QRect rect = {})
{
    Drawing d;
    d.image = QImage(w, h, QImage::Format_RGB32);
    d.image.fill(Qt::white);
    if (rect.isNull())
        rect = QRect(0, 0, w, h);
    chart.SetTrace(&d.ops);
    QPainter p(&d.image);
    // The chart takes left, top, right and bottom. The far edges are computed from the size
    // because QRect::right() and bottom() lie one pixel short of them.
    d.result =
        print ? chart.PrintChart(p, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height())
              : chart.DrawChart(p, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    p.end();
    // The chart holds a pointer into this result, so the trace is taken off before the result
    // leaves the function.
    chart.SetTrace(nullptr);
    return d;
}

// Keeps the drawing order, which lets the tests find the faces of bar i from index 3 * i on.
std::vector<tCanvasOp> opsOf(const Drawing& d, tCanvasOp::Kind kind)
{
    std::vector<tCanvasOp> out;
    for (const auto& op : d.ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// Horizontal dotted lines: the grid.
std::vector<int> gridRows(const Drawing& d)
{
    std::vector<int> rows;
    for (const auto& op : opsOf(d, tCanvasOp::Line))
        if (op.penStyle == Qt::DotLine && op.points[0].y() == op.points[1].y())
            rows.push_back(op.points[0].y());
    return rows;
}

std::vector<QString> texts(const Drawing& d)
{
    std::vector<QString> out;
    for (const auto& op : opsOf(d, tCanvasOp::Text))
        out.push_back(op.text);
    return out;
}

// A null area means the whole image. Only exact matches count, so anti-aliased pixels of text are
// left out.
int countColor(const QImage& image, const QColor& c, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == c)
                ++n;
    return n;
}

void fillBars(tGraphPanel& chart, const std::vector<double>& values, const QColor& color = QColor(82, 191, 160))
{
    // The count comes first, since SetBar changes only bars that already exist.
    chart.SetBarCount(static_cast<std::uint16_t>(values.size()));
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        chart.SetBar(i, QString("B%1").arg(i), color, values[i]);
}

} // namespace

TEST(tGraphPanel, StartsWithItsConstructorValues)
{
    tGraphPanel chart;
    EXPECT_EQ(chart.BackColor(), kSilver);
    EXPECT_EQ(chart.Color(), kSilver);
    EXPECT_EQ(chart.BarColor(), QColor(0, 0, 0));
    EXPECT_EQ(chart.BackLineColor(), kLine);
    EXPECT_EQ(chart.FrameWidth(), 0);
    EXPECT_EQ(chart.BarCount(), 0);
    EXPECT_TRUE(chart.Title().isEmpty());
    EXPECT_EQ(chart.MaxScaleVal(), 100);
    EXPECT_EQ(chart.MinScaleVal(), 0);
    EXPECT_EQ(chart.XRaster(), 10);
    EXPECT_EQ(chart.YRaster(), 10);
    EXPECT_EQ(chart.LeftFrame(), 30);
    EXPECT_EQ(chart.RightFrame(), 20);
    EXPECT_EQ(chart.TopFrame(), 20);
    EXPECT_EQ(chart.BottomFrame(), 50);
    EXPECT_EQ(chart.BarWidth(), 1.0);
    EXPECT_EQ(chart.ValueScale(), 1.0);
    EXPECT_EQ(chart.Caption(), " ");
    // The chart's background and the panel's colour are one property seen from two sides; setting
    // the first changes the second.
    chart.SetBackColor(Qt::white);
    EXPECT_EQ(chart.Color(), QColor(Qt::white));
}

TEST(tGraphPanel, BarCountMakesPlaceholderBars)
{
    tGraphPanel chart;
    chart.SetBarCount(12);
    ASSERT_EQ(chart.Bars().size(), 12u);
    std::set<QRgb> colors;
    for (int i = 0; i < 12; ++i) {
        const tBarValue& b = chart.Bars()[i];
        EXPECT_EQ(b.Name, QString("Bar%1").arg(i));
        // Placeholder bars start with a full one, which shows the scale; the others get whole
        // values from 60 to 89.
        if (i == 0) {
            EXPECT_EQ(b.Value, 100);
        } else {
            EXPECT_GE(b.Value, 60);
            EXPECT_LE(b.Value, 89);
            EXPECT_EQ(b.Value, std::floor(b.Value));
        }
        EXPECT_LE(b.Color.red(), 254);
        EXPECT_LE(b.Color.green(), 254);
        EXPECT_LE(b.Color.blue(), 254);
        colors.insert(b.Color.rgb());
    }
    // The colours vary from bar to bar, so the test asks only that twelve bars don't all share
    // one.
    EXPECT_GT(colors.size(), 1u);
    chart.SetBarCount(0);
    EXPECT_TRUE(chart.Bars().empty());
}

TEST(tGraphPanel, SetBarChangesOnlyAnExistingBar)
{
    tGraphPanel chart;
    // SetBar returns false when the chart has no bars at all.
    EXPECT_FALSE(chart.SetBar(0, "x", Qt::red, 5));
    chart.SetBarCount(2);
    const tBarValue before = chart.Bars()[1];
    EXPECT_TRUE(chart.SetBar(0, "eins", Qt::red, 42.5));
    EXPECT_EQ(chart.Bars()[0].Name, "eins");
    EXPECT_EQ(chart.Bars()[0].Color, QColor(Qt::red));
    EXPECT_EQ(chart.Bars()[0].Value, 42.5);
    // With bars present, an index outside the range still returns true but changes nothing, so the
    // return value is no proof that a bar was set.
    EXPECT_TRUE(chart.SetBar(2, "drei", Qt::blue, 1));
    EXPECT_TRUE(chart.SetBar(-1, "minus", Qt::blue, 1));
    EXPECT_EQ(chart.Bars()[1].Name, before.Name);
    EXPECT_EQ(chart.Bars()[1].Value, before.Value);
    EXPECT_EQ(chart.Bars().size(), 2u);
}

TEST(tGraphPanel, WithoutBarsOnlyTheTitleIsDrawn)
{
    tGraphPanel chart;
    // A line colour that anti-aliased text cannot produce by chance.
    const QColor line(10, 200, 30);
    chart.SetBackLineColor(line);
    chart.SetTitle("Treffer");
    Drawing d = draw(chart, 400, 300);
    EXPECT_TRUE(d.result);
    // The title is the single operation: no grid, no frame and no axis appear until there is a
    // bar.
    ASSERT_EQ(d.ops.size(), 1u);
    EXPECT_EQ(d.ops[0].kind, tCanvasOp::Text);
    EXPECT_EQ(d.ops[0].text, "Treffer");
    EXPECT_EQ(countColor(d.image, line), 0);
    // The title is on its silver background near the top.
    EXPECT_GT(countColor(d.image, kSilver, QRect(0, 0, 400, 25)), 0);
    // The silver belongs to the title's text background; the rest of the image keeps the white it
    // was filled with.
    EXPECT_EQ(countColor(d.image, kSilver, QRect(0, 40, 400, 260)), 0);
}

TEST(tGraphPanel, GridLinesAtEveryStepButNotAtTheBottom)
{
    tGraphPanel chart;
    fillBars(chart, {50, 70});
    const int W = 400, H = 400;
    Drawing d = draw(chart, W, H);
    ASSERT_TRUE(d.result);
    // Margins 30/20/20/50, depth DX 10, DY 5.
    const int BF = 50, TF = 20, DY = 5;
    // 400 - 50 - 20 - 5 leaves 325 pixels for 100 units, so 3.25 pixels a unit. The line for 10
    // lies 32.5 pixels up, rounded to the even 32, at row 318.
    const double scale = (H - BF - TF - DY) / 100.0;
    EXPECT_DOUBLE_EQ(chart.ValueScale(), scale);
    std::vector<int> expected;
    for (int v = 10; v <= 100; v += 10)
        expected.push_back(H - BF - RoundHalfEven(scale * v));
    EXPECT_EQ(gridRows(d), expected);
    // The labels 10 ... 100, none for 0.
    std::vector<QString> labels = texts(d);
    for (int v = 10; v <= 100; v += 10)
        EXPECT_NE(std::find(labels.begin(), labels.end(), QString::number(v)), labels.end()) << v;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "0"), labels.end());
    // The plot frame reaches from 100 down to 0.
    auto rects = opsOf(d, tCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // The frame's upper edge uses the same rounding as the grid, so it falls on the line for 100.
    EXPECT_EQ(rects[0].points[0], QPoint(30, H - BF - RoundHalfEven(scale * 100)));
    EXPECT_EQ(rects[0].points[1], QPoint(W - 20, H - BF));
    EXPECT_EQ(rects[0].penColor, kLine);

    // On the image: the grid row at 50 is dotted (grey and silver
    // alternate) left of the first bar; the frame's bottom row is solid.
    const int XA0 = 30 + RoundHalfEven(chart.BarWidth() / 6);
    const int row50 = H - BF - RoundHalfEven(scale * 50);
    const QRect leftOfBar(32, row50, XA0 - 34, 1);
    EXPECT_GT(countColor(d.image, kLine, leftOfBar), 0);
    // Some pixels in the line colour but fewer than the strip is wide: that is what makes the line
    // dotted.
    EXPECT_LT(countColor(d.image, kLine, leftOfBar), leftOfBar.width());
    // The rectangle's lower corner is exclusive, so its last row of pixels is one above H - BF.
    EXPECT_EQ(countColor(d.image, kLine, QRect(32, H - BF - 1, XA0 - 34, 1)), XA0 - 34);
}

TEST(tGraphPanel, EqualScaleEndsGiveScaleOne)
{
    tGraphPanel chart;
    // Equal ends would make the value range 0 and the scale a division by it; the chart falls back
    // to 1.
    chart.SetMaxScaleVal(50);
    chart.SetMinScaleVal(50);
    chart.SetYRaster(10);
    fillBars(chart, {10});
    Drawing d = draw(chart, 300, 200);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(chart.ValueScale(), 1.0);
    EXPECT_TRUE(gridRows(d).empty());
}

TEST(tGraphPanel, HeightFourHundredGivesBarDepthTenAndFive)
{
    tGraphPanel chart;
    const QColor front(200, 100, 50);
    fillBars(chart, {50}, front);
    Drawing d = draw(chart, 500, 400);
    auto polys = opsOf(d, tCanvasOp::Polygon);
    // A bar is drawn as three polygons in this order: front, side, top. The front's points run
    // from the lower left to the lower right and then the upper right.
    ASSERT_EQ(polys.size(), 3u);
    const QPolygon& frontFace = polys[0].points;
    const QPolygon& side = polys[1].points;
    const int XB = frontFace[1].x(), YB = frontFace[1].y(), YT = frontFace[2].y();
    EXPECT_EQ(side[1], QPoint(XB + 10, YB - 5));
    EXPECT_EQ(side[2], QPoint(XB + 10, YT - 5));
    EXPECT_EQ(polys[2].points[3], QPoint(frontFace[0].x() + 10, YT - 5));
    EXPECT_EQ(polys[0].brushColor, front);
    // Side and top share the front colour with each component halved, 200, 100, 50 becoming 100,
    // 50, 25.
    EXPECT_EQ(polys[1].brushColor, QColor(100, 50, 25));
    EXPECT_EQ(polys[2].brushColor, QColor(100, 50, 25));

    // On the image: front face, darkened side face of depth 10.
    const int midY = (YB + YT) / 2;
    // The row is halfway up the bar, away from the slanted edges. It hits the front 5 pixels
    // before its right edge, the side 5 pixels after it, and at 12 pixels the side of depth 10 is
    // over.
    EXPECT_EQ(d.image.pixelColor(XB - 5, midY), front);
    EXPECT_EQ(d.image.pixelColor(XB + 5, midY), QColor(100, 50, 25));
    EXPECT_NE(d.image.pixelColor(XB + 12, midY), QColor(100, 50, 25));
}

TEST(tGraphPanel, BarGeometryFollowsTheBarWidth)
{
    tGraphPanel chart;
    fillBars(chart, {100, 25, 60});
    const int W = 630, H = 400;
    Drawing d = draw(chart, W, H);
    // (630 - 30 - 20 - 10) div 3
    EXPECT_EQ(chart.BarWidth(), 190);
    auto polys = opsOf(d, tCanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 9u);
    const double scale = chart.ValueScale();
    for (int i = 0; i < 3; ++i) {
        const QPolygon& f = polys[3 * i].points;
        // Each bar fills the middle four sixths of its slot. With a slot of 190, bar 0 runs from
        // 30 + 32 to 30 + 158, so from 62 to 188; the offset is rounded as a whole, not added up
        // slot by slot.
        EXPECT_EQ(f[0].x(), 30 + RoundHalfEven(i * 190 + 190 / 6.0));
        EXPECT_EQ(f[1].x(), 30 + RoundHalfEven(i * 190 + 5 * 190 / 6.0));
        EXPECT_EQ(f[0].y(), H - 50);
        EXPECT_EQ(f[2].y(), H - 50 - RoundHalfEven(scale * chart.Bars()[i].Value));
    }
    // The names sit below the ticks, centred on the bar's middle line.
    auto names = texts(d);
    EXPECT_NE(std::find(names.begin(), names.end(), "B2"), names.end());
    auto ticks = opsOf(d, tCanvasOp::Line);
    // The name ticks are told from other lines by their solid pen, their vertical course and their
    // length of 10.
    int solidVertical = 0;
    for (const auto& l : ticks)
        if (l.penStyle == Qt::SolidLine && l.points[0].x() == l.points[1].x() &&
            l.points[1].y() - l.points[0].y() == 10)
            ++solidVertical;
    EXPECT_EQ(solidVertical, 3);
}

TEST(tGraphPanel, DarkenedColourHalvesEachComponent)
{
    EXPECT_EQ(DarkenedBarColor(QColor(255, 1, 3)), QColor(127, 1, 1));
    EXPECT_EQ(DarkenedBarColor(QColor(140, 158, 242)), QColor(70, 79, 121));
    EXPECT_EQ(DarkenedBarColor(QColor(0, 0, 0)), QColor(0, 0, 0));
    // An odd component is the value less its half rounded to even: 5 - 2 is 3, 7 - 4 is 3 and 9 -
    // 4 is 5. Plain integer division would give 2, 3 and 4.
    EXPECT_EQ(DarkenedBarColor(QColor(5, 7, 9)), QColor(3, 3, 5));
}

TEST(tGraphPanel, LongTitleShrinksDownToSixAtTheLeast)
{
    tGraphPanel chart;
    chart.SetTitle(QString(200, 'W'));
    Drawing d = draw(chart, 200, 150);
    ASSERT_EQ(d.ops.size(), 1u);
    // 200 wide letters don't fit into 200 pixels at any size, so this is the point where the
    // shrinking stops.
    EXPECT_EQ(d.ops[0].fontPointSize, 6);
    EXPECT_EQ(d.ops[0].fontFamily, "Comic Sans MS");

    chart.SetTitle("Kurz");
    chart.SetTopFrame(200);
    d = draw(chart, 600, 400);
    // A short title with plenty of room gets 14 points and does not grow further.
    EXPECT_EQ(d.ops[0].fontPointSize, 14);
}

TEST(tGraphPanel, ZeroYRasterDrawsNoGridInsteadOfHanging)
{
    tGraphPanel chart;
    // A step of 0 would never bring the grid loop to its end, so the grid is left out while the
    // frame is still drawn.
    chart.SetYRaster(0);
    fillBars(chart, {30});
    Drawing d = draw(chart, 300, 300);
    EXPECT_TRUE(d.result);
    EXPECT_TRUE(gridRows(d).empty());
    EXPECT_EQ(opsOf(d, tCanvasOp::Rectangle).size(), 1u);
}

TEST(tGraphPanel, PrintingScalesTheMarginsToThePage)
{
    tGraphPanel chart;
    fillBars(chart, {50, 80});
    // The chart takes half the width and half the height of the page.
    const QRect rect(250, 200, 500, 400);
    // The margins shrink by the chart's share of the page, here 500 of 1000 and 400 of 800.
    Drawing d = draw(chart, 1000, 800, true, rect);
    ASSERT_TRUE(d.result);
    EXPECT_FALSE(chart.Printing());
    // LF = round(30 * 0.5) = 15, TF = 10, RF = max(10, DX 10), BF = max(25, DY 5).
    auto rects = opsOf(d, tCanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].points[0].x(), 250 + 15);
    EXPECT_EQ(rects[0].points[1], QPoint(750 - 10, 600 - 25));
    // On paper the frame is black instead of the grey line colour.
    EXPECT_EQ(rects[0].penColor, QColor(Qt::black));
    // 400 - 25 - 10 - 5 leaves 360 pixels, so 3.6 pixels a unit.
    EXPECT_DOUBLE_EQ(chart.ValueScale(), (400 - 25 - 10 - 5) / 100.0);
    // Labels keep 25 pixels to the plot, and the title keeps its size.
    int labels50 = 0;
    for (const auto& op : opsOf(d, tCanvasOp::Text)) {
        if (op.text != "50")
            continue;
        ++labels50;
        QFont f(op.fontFamily, op.fontPointSize);
        // The label is right-aligned: its left edge is the plot's edge at 265 less 25 and less the
        // text width. The width is measured against the same image, as it depends on the
        // resolution.
        EXPECT_EQ(op.points[0].x(), 265 - 25 - QFontMetrics(f, &d.image).horizontalAdvance("50"));
    }
    EXPECT_EQ(labels50, 1);
    EXPECT_EQ(d.ops[0].fontPointSize, 14);
}

namespace {
// A chart whose bars run code while the drawing is under way.
class ProbeChart : public tGraphPanel {
public:
    // Runs before each bar is drawn; left empty, the chart draws as usual.
    std::function<void()> onBar;

protected:
    void DrawBar(TCanvas& canvas, const Frame& f, const tBarValue& bar, const Geometry& g) override
    {
        if (onBar)
            onBar();
        tGraphPanel::DrawBar(canvas, f, bar, g);
    }
};
} // namespace

TEST(tGraphPanel, DrawingIsNotReentered)
{
    ProbeChart chart;
    fillBars(chart, {40});
    QImage other(100, 100, QImage::Format_RGB32);
    std::vector<bool> inner;
    chart.onBar = [&] {
        QPainter p(&other);
        EXPECT_TRUE(chart.Painting());
        // The second call comes while the first is still drawing and must return false without
        // drawing. There is one bar, so exactly one answer is collected.
        inner.push_back(chart.DrawChart(p, 0, 0, 100, 100));
    };
    Drawing d = draw(chart, 300, 300);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(inner, std::vector<bool>{false});
    // The mark has to be cleared at the end, or every later drawing would be refused like the
    // inner one.
    EXPECT_FALSE(chart.Painting());
}

TEST(tGraphPanel, AnErrorWhileDrawingIsPassedOnAndPrintingReportsIt)
{
    ProbeChart chart;
    fillBars(chart, {40});
    chart.onBar = [] { throw std::runtime_error("Zeichenfehler"); };
    QImage image(300, 300, QImage::Format_RGB32);
    {
        // The block ends the first painter, since an image can have only one active painter at a
        // time.
        QPainter p(&image);
        EXPECT_THROW(chart.DrawChart(p, 0, 0, 300, 300), std::runtime_error);
    }
    // The mark is cleared on the way out of an exception too.
    EXPECT_FALSE(chart.Painting());

    MessageRecorder recorder;
    QPainter p(&image);
    // PrintChart catches the same error itself, shows it as one message and returns false, where
    // DrawChart lets it through.
    EXPECT_FALSE(chart.PrintChart(p, 0, 0, 300, 300));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "Fehler: Zeichenfehler");
    EXPECT_TRUE(recorder.messages()[0].plain);
    EXPECT_FALSE(chart.Painting());
}

namespace {
// Counts the paint events and still paints normally.
class CountingChart : public tGraphPanel {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        tGraphPanel::paintEvent(e);
    }
};

int paintsAfter(CountingChart& chart, const std::function<void()>& change)
{
    // Paints still waiting from earlier steps are worked off before the counter is set to 0, so
    // that just the change is measured. Qt may merge several update requests into one paint, so
    // callers compare with 0 only.
    QApplication::processEvents();
    chart.paints = 0;
    change();
    QApplication::processEvents();
    return chart.paints;
}
} // namespace

TEST(tGraphPanel, OnlyTheDrawingPropertiesRepaint)
{
    CountingChart chart;
    chart.resize(300, 200);
    chart.show();
    // A window that is not exposed gets no paint events, and the counts would stay at 0.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetBackColor(Qt::white); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetBackLineColor(Qt::red); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetBarColor(Qt::red); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetFrameWidth(2); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetBarCount(3); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetYRaster(20); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetLeftFrame(40); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetRightFrame(40); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetTopFrame(40); }), 0);
    EXPECT_GT(paintsAfter(chart, [&] { chart.SetBottomFrame(40); }), 0);
    // Title, scale ends and the X raster are only stored; they show with the next paint that
    // something else causes.
    EXPECT_EQ(paintsAfter(chart, [&] { chart.SetTitle("neu"); }), 0);
    EXPECT_EQ(paintsAfter(chart, [&] { chart.SetMaxScaleVal(50); }), 0);
    EXPECT_EQ(paintsAfter(chart, [&] { chart.SetMinScaleVal(5); }), 0);
    EXPECT_EQ(paintsAfter(chart, [&] { chart.SetXRaster(5); }), 0);
    // A paint does not ask for another one.
    EXPECT_EQ(paintsAfter(chart, [] {}), 0);
}

TEST(tGraphPanel, ScreenPaintDrawsTheChart)
{
    tGraphPanel chart;
    chart.resize(400, 300);
    fillBars(chart, {80}, QColor(0, 0, 255));
    // grab() paints the widget without showing it, so this goes through the paint event and not
    // through a direct DrawChart call.
    QImage shot = chart.grab().toImage();
    EXPECT_GT(countColor(shot, QColor(0, 0, 255)), 1000);
    EXPECT_GT(countColor(shot, DarkenedBarColor(QColor(0, 0, 255))), 100);
}

// Bar values that are no percentage: the chart still draws every bar's name
// and frame, and no coordinate runs away.
TEST(tGraphPanel, ValuesOutOfAllProportionStillDraw)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    tGraphPanel chart;
    // Bar 1 is no number, bars 2 and 3 are infinite, and the last two exceed what a pixel
    // coordinate can sensibly hold.
    fillBars(chart, {50, nan, inf, -inf, 1e300, 2147483647.0});
    const int W = 630, H = 400;
    Drawing d = draw(chart, W, H);
    ASSERT_TRUE(d.result);
    auto names = texts(d);
    for (const char* n : {"B0", "B1", "B2", "B3", "B4", "B5"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    for (const auto& op : d.ops)
        for (const QPoint& pt : op.points) {
            // The limit is 2097152, far outside the image but well within an int, so sums of
            // coordinates cannot overflow.
            EXPECT_LT(std::abs(pt.y()), 2 << 20);
            EXPECT_LT(std::abs(pt.x()), 2 << 20);
        }
    // A value that is no number keeps the place of the bar before it.
    auto polys = opsOf(d, tCanvasOp::Polygon);
    ASSERT_EQ(polys.size(), 18u);
    // Index 3 is the front of bar 1 and index 0 that of bar 0; all points are equal, so the
    // horizontal place is kept as well as the height.
    EXPECT_EQ(polys[3].points, polys[0].points);
    // The first bar still reaches half of the scale.
    EXPECT_EQ(polys[0].points[2].y(), H - 50 - RoundHalfEven(chart.ValueScale() * 50));
}
