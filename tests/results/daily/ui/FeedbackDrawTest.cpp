// The feedback panels drawn into images: line heights, texts and where they
// go, and the coloured marks of the span scales, on screen and on paper.
#include "results/daily/ui/KatFeedback.h"
#include "results/daily/ui/SeqFeedback.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// The tests compare pixels with these colours exactly, so they must match what the panels draw to
// the last bit; an antialiased edge pixel counts as none of them.
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);
// Text in a colour that antialiasing on black never turns into one of the
// mark colours.
const QColor kRedText(255, 0, 0);

// The dark grey fill is neither black nor white, so a pixel the panel painted as background can be
// told from one it left alone. The format has no transparency, which keeps exact colour comparison
// simple.
QImage blankImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(40, 40, 40));
    return img;
}

// Counts exact matches only. A null area stands for the whole image, and a larger area is clipped
// to it, so callers may pass rectangles that stick out. QRect's bottom() and right() name the last
// pixel inside, hence the <= in the loops.
int countColour(const QImage& img, const QColor& c, QRect area = QRect())
{
    if (area.isNull())
        area = img.rect();
    area = area.intersected(img.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c)
                ++n;
    return n;
}

// One text as it was drawn.
struct tDrawnText {
    // Left and top edge of the text: scaleY() adds half a text height to y, and the tests add a
    // text width to x to get the right edge.
    int x = 0;
    int y = 0;
    QString text;
    QColor color;
    bool bold = false;
    int pointSize = 0;
};

// The texts among the drawing operations, in the order they were drawn.
std::vector<tDrawnText> textsOf(const std::vector<tCanvasOp>& ops)
{
    std::vector<tDrawnText> out;
    for (const auto& op : ops)
        if (op.kind == tCanvasOp::Text)
            out.push_back({op.points[0].x(), op.points[0].y(), op.text, op.fontColor, op.bold, op.fontPointSize});
    return out;
}

// Matches the whole string, so looking for 1 does not find 10. The drawing order is kept, and the
// tests rely on it to take element m - 1 as the label of mode m.
std::vector<tDrawnText> find(const std::vector<tDrawnText>& texts, const QString& s)
{
    std::vector<tDrawnText> out;
    for (const auto& t : texts)
        if (t.text == s)
            out.push_back(t);
    return out;
}

// Text sizes depend on the resolution of the device, so the metrics are taken for the image drawn
// on. The points must be the size the panel used, which for the span labels is 12 on screen and 9
// in the printing test.
int textHeight(const QFont& base, int points, QPaintDevice* device, bool bold = false)
{
    QFont f(base);
    f.setPointSize(points);
    f.setBold(bold);
    return QFontMetrics(f, device).height();
}

int textWidth(const QFont& base, int points, QPaintDevice* device, const QString& s, bool bold = false)
{
    QFont f(base);
    f.setPointSize(points);
    f.setBold(bold);
    return QFontMetrics(f, device).horizontalAdvance(s);
}

struct SpanDrawing {
    QImage image;
    std::vector<tDrawnText> texts;
};

// Draws the panel once, on screen over the whole image or printed into a rectangle that leaves an
// eighth free on each side. For 1600 x 1200 that is 200 to 1400 by 150 to 1050, so 1200 x 900. The
// panel records its drawing operations into ops on the way, and the texts are taken from there.
SpanDrawing drawSpan(SeqFeedback& panel, int w, int h, bool printing = false)
{
    SpanDrawing out{blankImage(w, h), {}};
    std::vector<tCanvasOp> ops;
    panel.SetTrace(&ops);
    QPainter p(&out.image);
    if (printing)
        EXPECT_TRUE(panel.PrintFeedback(p, w / 8, h / 8, 7 * w / 8, h - h / 8));
    else
        EXPECT_TRUE(panel.DrawFeedback(p, 0, 0, w, h));
    p.end();
    // The panel outlives ops, so it must not keep the pointer.
    panel.SetTrace(nullptr);
    out.texts = textsOf(ops);
    return out;
}

// The centre line y of the scale of a row, from where its label was drawn.
int scaleY(const tDrawnText& label, int th)
{
    return label.y + th / 2;
}

// Mirrors what ComputeSpanFeedback() gives for no data: MaxSpan 9, which sets how far the scales
// run.
tSpanFeedbackData emptySpanData()
{
    tSpanFeedbackData d;
    d.MaxSpan = 9;
    return d;
}
} // namespace

// The line height is the drawing height divided by 32 and cut to a whole number: 600 / 32 gives
// 18, and 31 gives 0. The distances fit a third of it, 18 / 3 = 6 and 10 / 3 = 3. A line height of
// 0 must not make the drawing fail, since drawSpan() expects success.
TEST(SeqFeedbackDraw, LineHeightFollowsTheDrawingHeight)
{
    struct Case {
        int height, lineHeight, lineDistance;
    } cases[] = {{320, 10, 3}, {600, 18, 6}, {31, 0, 0}};
    for (const Case& c : cases) {
        SeqFeedback panel;
        panel.Data() = emptySpanData();
        drawSpan(panel, 800, c.height);
        EXPECT_EQ(panel.LineHeight(), c.lineHeight) << c.height;
        EXPECT_EQ(panel.LineDistance(), c.lineDistance) << c.height;
    }
}

TEST(SeqFeedbackDraw, NothingDoneShowsBareScales)
{
    SeqFeedback panel;
    panel.SetTextColor(kRedText);
    panel.Data() = emptySpanData();
    SpanDrawing d = drawSpan(panel, 800, 600);

    EXPECT_EQ(find(d.texts, "GEDÄCHTNISSPANNE").size(), 1u);
    EXPECT_EQ(find(d.texts, "Telefonvermittlung / Memo-Protokoll").size(), 1u);
    for (const char* title : {"nur Hören", "nur Sehen", "Hören und Sehen"}) {
        auto t = find(d.texts, title);
        ASSERT_EQ(t.size(), 1u) << title;
        EXPECT_TRUE(t[0].bold);
    }
    EXPECT_EQ(find(d.texts, "Tel.").size(), 3u);
    EXPECT_EQ(find(d.texts, "Memo").size(), 3u);
    EXPECT_EQ(find(d.texts, " n=0/0").size(), 6u);
    // Numbers 3..9 on the telephone scales, 1..9 on the sequence scales.
    EXPECT_EQ(find(d.texts, "1").size(), 3u);
    EXPECT_EQ(find(d.texts, "2").size(), 3u);
    for (int k = 3; k <= 9; ++k)
        EXPECT_EQ(find(d.texts, QString::number(k)).size(), 6u) << k;
    EXPECT_TRUE(find(d.texts, "10").empty());
    // Each number is centred on its length.
    const int x0 = panel.LastX0();
    const int colW = panel.LastColW();
    for (const auto& t : find(d.texts, "7"))
        EXPECT_EQ(t.x, x0 + 7 * colW - textWidth(panel.font(), 12, &d.image, "7") / 2);

    auto count = find(d.texts, "Anzahl Übungen: 0 x Telefon (früher 0), 0 x Bilder, (früher 0)");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_TRUE(count[0].bold);
    EXPECT_EQ(find(d.texts, "Sicheres Ergebnis (heute)").size(), 1u);
    EXPECT_EQ(find(d.texts, "Sicheres Ergebnis (früher)").size(), 1u);
    EXPECT_EQ(find(d.texts, "max. Ergebnis (früher)").size(), 1u);

    // No result lines, and no circles on the scales: green is only in the
    // frames and the legend.
    const int legendTop = count[0].y;
    // Everything from the count line down belongs to the legend, which shows sample marks in the
    // same colours and has to be left out.
    EXPECT_EQ(countColour(d.image, kBlue, QRect(0, 0, 800, legendTop)), 0);
    EXPECT_EQ(countColour(d.image, kSilver, QRect(0, 0, 800, legendTop)), 0);
    for (const auto& t : find(d.texts, "Tel.")) {
        const int y = scaleY(t, textHeight(panel.font(), 12, &d.image));
        // The strip starts half a column left of length 1, runs over nine columns and reaches 16
        // pixels above and below the scale line, so it covers the places for circles at lengths 1
        // to 9.
        EXPECT_EQ(countColour(d.image, kGreen, QRect(x0 + colW / 2, y - 16, 9 * colW, 33)), 0);
    }
}

TEST(SeqFeedbackDraw, CountLabelsAndCountLine)
{
    SeqFeedback panel;
    tSpanFeedbackData data = emptySpanData();
    data.TeleCountToday = {0, 2, 0, 1};
    data.TeleSessionsEarlier = {0, 12, 0, 3.4};
    data.MemoCountToday = {0, 0, 3, 0};
    data.MemoSessionsEarlier = {0, 0, 5.5, 0};
    data.TeleSessionsToday = 4;
    data.MemoSessionsToday = 3;
    data.TeleSessionsTotal = 15.4;
    data.MemoSessionsTotal = 5.6;
    panel.Data() = data;
    SpanDrawing d = drawSpan(panel, 800, 600);

    auto tel = find(d.texts, "Tel.");
    ASSERT_EQ(tel.size(), 3u);
    struct Row {
        int mode;
        const char* tele;
        const char* memo;
    } rows[] = {{1, " n=2/12", " n=0/0"}, {2, " n=0/0", " n=3/6"}, {3, " n=1/3", " n=0/0"}};
    auto memoLabels = find(d.texts, "Memo");
    ASSERT_EQ(memoLabels.size(), 3u);
    for (const Row& r : rows) {
        const int lh = panel.LineHeight();
        bool foundTele = false, foundMemo = false;
        // The same label text can occur in several rows, so the text alone proves nothing; it also
        // has to stand one line height below the label of its own row.
        for (const auto& t : d.texts) {
            if (t.text == r.tele && t.y == tel[r.mode - 1].y + lh)
                foundTele = true;
            if (t.text == r.memo && t.y == memoLabels[r.mode - 1].y + lh)
                foundMemo = true;
        }
        EXPECT_TRUE(foundTele) << r.mode;
        EXPECT_TRUE(foundMemo) << r.mode;
    }
    EXPECT_EQ(find(d.texts, "Anzahl Übungen: 4 x Telefon (früher 15), 3 x Bilder, (früher 6)").size(), 1u);
}

// Telephone scales begin at length 3, so with a MaxSpan of 1 or 2 they have no number to show and
// their rows are dropped, while the sequence rows, which begin at 1, stay.
TEST(SeqFeedbackDraw, ShortScalesHaveNoTelephoneRow)
{
    for (int maxSpan : {1, 2}) {
        SeqFeedback panel;
        tSpanFeedbackData data = emptySpanData();
        data.MaxSpan = static_cast<std::uint16_t>(maxSpan);
        panel.Data() = data;
        SpanDrawing d = drawSpan(panel, 800, 600);
        EXPECT_TRUE(find(d.texts, "Tel.").empty());
        EXPECT_EQ(find(d.texts, "Memo").size(), 3u);
        EXPECT_EQ(find(d.texts, "1").size(), 3u);
        EXPECT_EQ(find(d.texts, "2").size(), maxSpan == 2 ? 3u : 0u);
        EXPECT_TRUE(find(d.texts, "3").empty());
    }
}

// Looks at all 3 * 9 * 2 = 54 places where a circle could stand and expects green only at length 7
// in the telephone row of mode 2. Red text keeps the letters from adding green pixels.
TEST(SeqFeedbackDraw, EarlierMaximumGetsOneCircle)
{
    SeqFeedback panel;
    panel.SetTextColor(kRedText);
    tSpanFeedbackData data = emptySpanData();
    data.TeleMaxEarlier[2] = 7;
    panel.Data() = data;
    SpanDrawing d = drawSpan(panel, 800, 600);

    const int x0 = panel.LastX0();
    const int colW = panel.LastColW();
    const int r = panel.CircleRadius();
    const int th = textHeight(panel.font(), 12, &d.image);
    auto tel = find(d.texts, "Tel.");
    auto memoLabels = find(d.texts, "Memo");
    ASSERT_EQ(tel.size(), 3u);
    for (int m = 1; m <= 3; ++m) {
        for (int k = 1; k <= 9; ++k) {
            const int cx = x0 + k * colW;
            for (const auto* row : {&tel[m - 1], &memoLabels[m - 1]}) {
                const int y = scaleY(*row, th);
                const int n = countColour(d.image, kGreen, QRect(cx - r - 1, y - r - 1, 2 * r + 3, 2 * r + 3));
                // Comparing addresses tells the telephone row from the sequence row of the same
                // mode.
                const bool expected = (m == 2 && k == 7 && row == &tel[m - 1]);
                EXPECT_EQ(n > 0, expected) << "mode " << m << " length " << k;
                if (expected) {
                    // A ring: green at the top and the bottom, none in the middle.
                    EXPECT_GT(countColour(d.image, kGreen, QRect(cx - 2, y - r - 1, 5, 3)), 0);
                    EXPECT_GT(countColour(d.image, kGreen, QRect(cx - 2, y + r - 2, 5, 3)), 0);
                    EXPECT_EQ(countColour(d.image, kGreen, QRect(cx - 2, y - 2, 5, 5)), 0);
                }
            }
        }
    }
}

// The result lines are found by colour alone: blue for today, silver for earlier values. Both
// start at the column of length 1, even on the telephone scale, whose numbers begin at 3.
TEST(SeqFeedbackDraw, TodayAndEarlierLinesEndAtTheirValues)
{
    SeqFeedback panel;
    panel.SetTextColor(kRedText);
    tSpanFeedbackData data = emptySpanData();
    data.TeleSafeToday[1] = 4.5;
    data.TeleSafeEarlier[1] = 6.0;
    data.MemoSafeToday[3] = 2.0;
    panel.Data() = data;
    SpanDrawing d = drawSpan(panel, 800, 600);

    const int x0 = panel.LastX0();
    const int colW = panel.LastColW();
    const int lh = panel.LineHeight();
    const int ld = panel.LineDistance();
    const int th = textHeight(panel.font(), 12, &d.image);
    auto tel = find(d.texts, "Tel.");
    auto memoLabels = find(d.texts, "Memo");
    ASSERT_EQ(tel.size(), 3u);

    // Scans one pixel row and returns the leftmost and rightmost x of the colour. If the colour is
    // absent the pair stays 10000 and -1, and a second value of -1 is what the checks for empty
    // rows look for.
    auto extent = [&](const QColor& c, int y) {
        int lo = 10000, hi = -1;
        for (int x = 0; x < d.image.width(); ++x)
            if (d.image.pixelColor(x, y) == c) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        return std::pair{lo, hi};
    };

    const int y1 = scaleY(tel[0], th);
    // Today's line from length 1 to halfway between 4 and 5.
    auto [bl, bh] = extent(kBlue, y1 + lh);
    const int xStart = x0 + colW;
    const int xHalf = x0 + (4 * colW + 5 * colW) / 2;
    // The coloured line extends about 3 pixels past its end points on both sides; the last
    // argument is the tolerance in pixels.
    EXPECT_NEAR(bl, xStart - 3, 1);
    EXPECT_NEAR(bh, xHalf + 3, 2);
    // The earlier line lies LineDistance below, to length 6.
    auto [sl, sh] = extent(kSilver, y1 + lh + ld);
    EXPECT_NEAR(sl, xStart - 3, 1);
    EXPECT_NEAR(sh, x0 + 6 * colW + 3, 2);

    // Nothing in the other rows but the sequence row of mode 3.
    EXPECT_EQ(extent(kBlue, scaleY(memoLabels[0], th) + lh).second, -1);
    EXPECT_EQ(extent(kBlue, scaleY(tel[1], th) + lh).second, -1);
    auto [ml, mh] = extent(kBlue, scaleY(memoLabels[2], th) + lh);
    EXPECT_NEAR(ml, xStart - 3, 1);
    EXPECT_NEAR(mh, x0 + 2 * colW + 3, 2);
    // Accounts for every blue pixel: the total must equal the bands around the two expected lines
    // plus the legend, so a stray line anywhere else fails the test.
    const int blueAll = countColour(d.image, kBlue);
    const int blueRows = countColour(d.image, kBlue, QRect(0, y1 + lh - 4, 800, 9)) +
                         countColour(d.image, kBlue, QRect(0, scaleY(memoLabels[2], th) + lh - 4, 800, 9));
    // Only the legend's short line besides.
    const int legendBlue = countColour(d.image, kBlue,
                                       QRect(0, find(d.texts, "Sicheres Ergebnis (heute)")[0].y, 800, th + 2));
    EXPECT_EQ(blueAll, blueRows + legendBlue);
}

// On paper colour no longer separates the lines: today's line is solid black, the earlier one is
// dotted, and the circle turns black. Both lines end at 5.0, so the same stretch of pixels can be
// compared.
TEST(SeqFeedbackDraw, PrintingIsBlackWithDottedEarlierLines)
{
    SeqFeedback panel;
    panel.SetColor(QColor(Qt::white));
    panel.SetTextColor(Qt::black);
    tSpanFeedbackData data = emptySpanData();
    data.TeleSafeToday[1] = 5.0;
    data.TeleSafeEarlier[1] = 5.0;
    data.TeleMaxEarlier[1] = 8;
    panel.Data() = data;
    const int w = 1600, h = 1200;
    SpanDrawing d = drawSpan(panel, w, h, true);
    EXPECT_TRUE(panel.Printing());
    EXPECT_EQ(panel.LineHeight(), (h - h / 8 - h / 8) / 32);

    // Three quarters of the page width: fonts at three quarters.
    auto title = find(d.texts, "GEDÄCHTNISSPANNE");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].pointSize, 12);
    EXPECT_EQ(title[0].color, QColor(Qt::black));
    auto tel = find(d.texts, "Tel.");
    ASSERT_EQ(tel.size(), 3u);
    EXPECT_EQ(tel[0].pointSize, 9);

    EXPECT_EQ(countColour(d.image, kBlue), 0);

    const int x0 = panel.LastX0();
    const int colW = panel.LastColW();
    const int lh = panel.LineHeight();
    const int ld = panel.LineDistance();
    const int y = scaleY(tel[0], textHeight(panel.font(), 9, &d.image));
    const QColor black(Qt::black);
    int todayBlack = 0, earlierBlack = 0, earlierWhite = 0;
    // Six pixels are left out at each end to stay clear of the line ends, which leaves 4 * colW -
    // 12 pixels, the value of span below. Each comparison adds 1 when it is true.
    for (int x = x0 + colW + 6; x < x0 + 5 * colW - 6; ++x) {
        todayBlack += d.image.pixelColor(x, y + lh) == black;
        earlierBlack += d.image.pixelColor(x, y + lh + ld) == black;
        earlierWhite += d.image.pixelColor(x, y + lh + ld) == QColor(Qt::white);
    }
    const int span = 4 * colW - 12;
    EXPECT_EQ(countColour(d.image, kSilver, QRect(0, y + lh + ld, w, 1)), 0);
    EXPECT_EQ(todayBlack, span);
    EXPECT_GT(earlierBlack, span / 4);
    EXPECT_GT(earlierWhite, span / 4);
    // The maximum circle is black, and on paper at least as large as the
    // numbers.
    const int cx = x0 + 8 * colW;
    const int r = std::max(textHeight(panel.font(), 9, &d.image), int(panel.CircleRadius()));
    EXPECT_GT(countColour(d.image, black, QRect(cx - 2, y - r - 1, 5, 3)), 0);
    EXPECT_EQ(countColour(d.image, kGreen, QRect(cx - r - 1, y - r - 1, 2 * r + 3, 2 * r + 3)), 0);
}

// grab() makes the widget paint itself as on screen. That paint must clear the printing flag set
// beforehand and leave the painting flag cleared when it is done. The height 320 gives 320 / 32 =
// 10 again.
TEST(SeqFeedbackDraw, ScreenPaintClearsPrinting)
{
    SeqFeedback panel;
    panel.resize(400, 320);
    panel.SetPrinting(true);
    QImage img = panel.grab().toImage();
    EXPECT_FALSE(panel.Printing());
    EXPECT_FALSE(panel.Painting());
    EXPECT_EQ(panel.LineHeight(), 10);
    EXPECT_FALSE(img.isNull());
}

namespace {
struct KatDrawing {
    QImage image;
    std::vector<tDrawnText> texts;
};

// Works like drawSpan() for the table panel, with the same print rectangle. ops is local here too,
// so the trace pointer is reset before returning.
KatDrawing drawKat(tKatFeedback& panel, int w, int h, bool printing = false)
{
    KatDrawing out{blankImage(w, h), {}};
    std::vector<tCanvasOp> ops;
    panel.SetTrace(&ops);
    QPainter p(&out.image);
    if (printing)
        panel.PrintFeedback(p, w / 8, h / 8, 7 * w / 8, h - h / 8);
    else
        EXPECT_TRUE(panel.DrawFeedback(p, 0, 0, w, h));
    p.end();
    panel.SetTrace(nullptr);
    out.texts = textsOf(ops);
    return out;
}

// The texts drawn on one row, left to right.
std::vector<tDrawnText> row(const std::vector<tDrawnText>& texts, int y)
{
    std::vector<tDrawnText> out;
    for (const auto& t : texts)
        if (t.y == y)
            out.push_back(t);
    // Sorting by x makes the index the column: 0 to 3 are the depths and 4 is the row label at the
    // right.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return out;
}
} // namespace

// This panel divides the height by 30, not 32: 600 gives 20, 320 gives 10 and 29 gives 0.
TEST(KatFeedbackDraw, LineHeightFollowsTheDrawingHeight)
{
    struct Case {
        int height, lineHeight;
    } cases[] = {{600, 20}, {320, 10}, {29, 0}};
    for (const Case& c : cases) {
        tKatFeedback panel;
        drawKat(panel, 800, c.height);
        EXPECT_EQ(panel.LineHeight(), c.lineHeight) << c.height;
    }
}

// The two lines that explain the table stand apart and inside the panel,
// on every size the window gives it and on paper.
TEST(KatFeedbackDraw, LegendLinesKeepClearOfEachOther)
{
    const QString depths = "Stufen:  I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild abgefragt";
    const QString counted = "„früher“ zählt Serien je abgefragter Stufe I–III, der Verlauf jede Serie einmal";
    struct Case {
        int w, h;
        bool printing;
    };
    for (const Case c :
         {Case{800, 380, false}, Case{1024, 490, false}, Case{1920, 690, false}, Case{1100, 800, true}}) {
        SCOPED_TRACE(QString("%1x%2%3").arg(c.w).arg(c.h).arg(c.printing ? " printed" : "").toStdString());
        tKatFeedback panel;
        KatDrawing d = drawKat(panel, c.w, c.h, c.printing);
        std::vector<QRect> boxes;
        for (const QString& text : {depths, counted}) {
            auto found = find(d.texts, text);
            ASSERT_EQ(found.size(), 1u) << text.toStdString();
            const tDrawnText& t = found[0];
            // The recorded point size is used, so the boxes also fit the scaled fonts on paper.
            boxes.emplace_back(t.x, t.y, textWidth(panel.font(), t.pointSize, &d.image, t.text, t.bold),
                               textHeight(panel.font(), t.pointSize, &d.image, t.bold));
            EXPECT_TRUE(QRect(0, 0, c.w, c.h).contains(boxes.back())) << text.toStdString();
        }
        EXPECT_FALSE(boxes[0].intersects(boxes[1]));
    }
}

// Fills a few cells and checks the whole grid. Measured in line heights from the heading, the
// upper block has its rows at 4 and 8 with the block label between them at 6, and the lower block
// repeats this 10 lines further down. Depths without a value appear as dashes in the colour of
// their row.
TEST(KatFeedbackDraw, TableOfTodayAndEarlier)
{
    tKatFeedback panel;
    panel.SetTextColor(kRedText);
    tCategoryFeedbackData data;
    data.WortPctToday[1] = 200.0 / 3.0;
    data.WortPctEarlier = {0, 75.0, 50.0, kMissingDouble, kMissingDouble};
    data.BildPctToday[4] = 100.0;
    data.BildPctEarlier[2] = 12.4;
    data.WortSessionsToday = 1;
    data.BildSessionsToday = 2;
    data.WortSessionsTotal = 7.0;
    data.BildSessionsTotal = 3.0;
    panel.Data() = data;
    KatDrawing d = drawKat(panel, 800, 600);
    const int lh = panel.LineHeight();
    ASSERT_EQ(lh, 20);

    auto heading = find(d.texts, "Stufe I");
    ASSERT_EQ(heading.size(), 1u);
    const int headY = heading[0].y;
    auto heute = find(d.texts, "heute");
    auto frueher = find(d.texts, "früher");
    ASSERT_EQ(heute.size(), 2u);
    ASSERT_EQ(frueher.size(), 2u);
    EXPECT_EQ(heute[0].y, headY + 4 * lh);
    EXPECT_EQ(frueher[0].y, headY + 8 * lh);
    EXPECT_EQ(heute[1].y, headY + 14 * lh);
    EXPECT_EQ(frueher[1].y, headY + 18 * lh);
    EXPECT_EQ(heute[0].color, kGreen);
    EXPECT_EQ(frueher[0].color, kSilver);
    EXPECT_EQ(find(d.texts, "Wörter")[0].y, headY + 6 * lh);
    EXPECT_EQ(find(d.texts, "Bilder")[0].y, headY + 16 * lh);
    EXPECT_TRUE(find(d.texts, "Wörter")[0].bold);

    struct Expect {
        int y;
        std::array<const char*, 4> values;
        QColor colour;
    } rows[] = {
        {heute[0].y, {"67%", "--", "--", "--"}, kGreen},
        {frueher[0].y, {"75%", "50%", "--", "--"}, kSilver},
        {heute[1].y, {"--", "--", "--", "100%"}, kGreen},
        {frueher[1].y, {"--", "12%", "--", "--"}, kSilver},
    };
    for (const Expect& e : rows) {
        auto r = row(d.texts, e.y);
        ASSERT_EQ(r.size(), 5u) << e.y;  // four values and the row label
        for (int s = 1; s <= 4; ++s) {
            const tDrawnText& t = r[s - 1];
            EXPECT_EQ(t.text, e.values[s - 1]) << e.y << " " << s;
            EXPECT_EQ(t.color, e.colour);
            // Left edge plus width is the right edge; LastColumnRight() counts depths from 1.
            EXPECT_EQ(t.x + textWidth(panel.font(), t.pointSize, &d.image, t.text), panel.LastColumnRight(s))
                << "right-aligned in column " << s;
        }
    }
    // The depth headings sit right-aligned above the values.
    for (int s = 1; s <= 4; ++s) {
        const char* names[] = {"Stufe I", "Stufe II", "Stufe III", "Stufe IV"};
        auto h = find(d.texts, names[s - 1]);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0].x + textWidth(panel.font(), h[0].pointSize, &d.image, h[0].text), panel.LastColumnRight(s));
        EXPECT_EQ(h[0].color, kRedText);
    }
    EXPECT_EQ(find(d.texts, "Anzahl Übungen: 1x Wörter (früher 7), 2 x Bilder (früher 3)").size(), 1u);
    EXPECT_EQ(
        find(d.texts, "Stufen:  I=letztes , II=vorletztes, III=drittletztes, IV=viertletztes Wort/Bild abgefragt")
            .size(),
        1u);
    // Two green separators across the panel below the title.
    int fullGreenRows = 0;
    // A row counts only if all 700 pixels from x = 40 are green, which letters with gaps between
    // them cannot reach.
    for (int y = headY; y < 600; ++y)
        if (countColour(d.image, kGreen, QRect(40, y, 700, 1)) == 700)
            ++fullGreenRows;
    EXPECT_EQ(fullGreenRows, 2 * 2) << "two lines, two pixels thick";
}

TEST(KatFeedbackDraw, NothingTodayShowsDashes)
{
    tKatFeedback panel;
    KatDrawing d = drawKat(panel, 800, 600);
    // Sixteen dashes are two exercises times two rows times four depths. An untouched panel must
    // already show them, so the default data has to carry the missing mark and not 0.
    EXPECT_EQ(find(d.texts, "--").size(), 16u);
    EXPECT_EQ(find(d.texts, "Anzahl Übungen: 0x Wörter (früher 0), 0 x Bilder (früher 0)").size(), 1u);
    // Black background on the screen, whatever the panel's colour.
    EXPECT_EQ(d.image.pixelColor(5, 300), QColor(Qt::black));
}

TEST(KatFeedbackDraw, PrintingIsBlackOnWhiteWithScaledFonts)
{
    tKatFeedback panel;
    panel.SetTextColor(Qt::black);
    tCategoryFeedbackData data;
    data.WortPctToday[1] = 50.0;
    panel.Data() = data;
    const int w = 1600, h = 1200;
    KatDrawing d = drawKat(panel, w, h, true);
    EXPECT_TRUE(panel.Printing());
    // This point lies 5 pixels inside the print area, which starts at x = 200; the corner pixel
    // checked next lies outside and has to keep the fill of blankImage().
    EXPECT_EQ(d.image.pixelColor(w / 8 + 5, h / 2), QColor(Qt::white));
    EXPECT_EQ(d.image.pixelColor(5, 5), QColor(40, 40, 40)) << "only the view's rectangle is drawn";
    auto title = find(d.texts, "ARBEITSGEDÄCHTNIS");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].pointSize, 12);
    for (const auto& t : d.texts)
        EXPECT_EQ(t.color, QColor(Qt::black)) << t.text.toStdString();
    auto v = find(d.texts, "50%");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].pointSize, 10);  // 0.75 * 14 = 10.5, halves to even
}
