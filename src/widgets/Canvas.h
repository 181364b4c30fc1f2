#pragma once
// The drawing state of a classic canvas over a QPainter: a font with its
// colour, a pen and a brush that stay set until changed, text placed by its
// top-left corner (on the brush colour unless the brush is clear), and
// rectangles and ellipses given by their corners, right and bottom
// exclusive. The same code draws on the screen, into an image and on a
// printed page. Shapes are drawn pixel-exact; only text is smoothed.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <vector>

class QPainter;

// One drawing operation as it reached the canvas, with the state it was drawn
// in; drawings hand a list to the canvas when a caller wants to know what
// went where.
struct tCanvasOp {
    enum Kind { Line, Rectangle, Ellipse, Polygon, Text };
    Kind kind = Line;
    // Line ends, corners (left-top, right-bottom), polygon, text origin.
    QPolygon points;
    QString text;
    QColor penColor;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColor;
    bool brushClear = false;
    QColor fontColor;
    bool bold = false;
    int fontPointSize = 0;
    QString fontFamily;
};

// The classic named colours the drawings use.
namespace canvas_colors {
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
} // namespace canvas_colors

class TCanvas {
public:
    TCanvas(QPainter& painter, const QFont& font, std::vector<tCanvasOp>* trace = nullptr);

    // Font
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    void SetFontFamily(const QString& family);
    void SetFontSize(int points);
    void SetBold(bool bold);
    void SetFontColor(const QColor& c) { fontColor_ = c; }
    const QColor& FontColor() const { return fontColor_; }
    int TextHeight(const QString& s) const;
    int TextWidth(const QString& s) const;
    void TextOut(int x, int y, const QString& s);

    // Pen and brush
    void SetPen(const QColor& c, int width = 1, Qt::PenStyle style = Qt::SolidLine);
    // How the corners of wide lines and of lines on paper are joined; mitred
    // unless set.
    void SetPenJoin(Qt::PenJoinStyle join);
    void SetBrush(const QColor& c);
    void ClearBrush();

    // Shapes
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const QPolygon& points);
    void Line(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The device's size in its own pixels (the page on a printer).
    int DeviceWidth() const;
    int DeviceHeight() const;

private:
    void applyPenAndBrush();
    void record(tCanvasOp::Kind kind, const QPolygon& points, const QString& text = {});

    QPainter& p_;
    QFont font_;
    QColor fontColor_{Qt::black};
    QPen pen_;
    Qt::PenJoinStyle join_ = Qt::MiterJoin;
    QColor brush_{Qt::white};
    bool brushClear_ = false;
    int penX_ = 0;
    int penY_ = 0;
    std::vector<tCanvasOp>* trace_;
};
