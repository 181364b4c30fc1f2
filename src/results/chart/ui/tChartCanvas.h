#pragma once
// A drawing surface with the state of a classic canvas (font, pen, brush)
// over a QPainter, so the chart draws the same on the screen, into an image
// and on a printed page. Text is placed by its top-left corner and, unless
// the brush is clear, drawn on the brush colour.
#include <QColor>
#include <QFont>
#include <QPolygon>
#include <QString>

#include <vector>

class QPainter;

// One drawing operation as it reached the surface, for checking geometry.
struct tChartOp {
    enum Kind { Line, Rectangle, Polygon, Text };
    Kind kind = Line;
    QPolygon points; // line ends, rectangle corners (left-top, right-bottom), polygon, text origin
    QString text;
    QColor penColor;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColor;
    bool brushClear = false;
    int fontPointSize = 0;
    QString fontFamily;
};

class tChartCanvas {
public:
    tChartCanvas(QPainter& painter, std::vector<tChartOp>* trace = nullptr);

    QFont font;
    QColor fontColor = Qt::black;
    QColor penColor = Qt::black;
    int penWidth = 1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColor = Qt::white;
    bool brushClear = false;

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void TextOut(int x, int y, const QString& text);
    void Line(int x1, int y1, int x2, int y2);
    // Outline from (left, top) to (right - 1, bottom - 1), filled unless the
    // brush is clear.
    void Rectangle(int left, int top, int right, int bottom);
    void Polygon(const QPolygon& points);

private:
    void applyPenAndBrush();
    void record(tChartOp::Kind kind, const QPolygon& points, const QString& text = {});
    QPainter& painter_;
    std::vector<tChartOp>* trace_;
};
