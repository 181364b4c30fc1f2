#pragma once
// Drawing operations of the feedback panels in the terms their layout is
// written in: text placed by its top-left corner, rectangles and ellipses
// given by their corners (right and bottom exclusive), pens and brushes that
// stay set until changed, and text sizes measured in the font of the moment.
// The same code draws on the screen, into an image and on a printer page.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

#include <vector>

class QPainter;

// One piece of text as it was drawn; panels hand a list to the canvas when
// a caller wants to know what went where.
struct tDrawnText {
    int x = 0;
    int y = 0;
    QString text;
    QColor color;
    bool bold = false;
    int pointSize = 0;
};

namespace feedback_colors {
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
} // namespace feedback_colors

class tFeedbackCanvas {
public:
    tFeedbackCanvas(QPainter& painter, const QFont& font, std::vector<tDrawnText>* record = nullptr);

    // Font
    void SetFontSize(int points);
    void SetBold(bool bold);
    void SetFontColor(const QColor& c) { fontColor_ = c; }
    const QColor& FontColor() const { return fontColor_; }
    int TextHeight(const QString& s) const;
    int TextWidth(const QString& s) const;
    void TextOut(int x, int y, const QString& s);

    // Pen and brush
    void SetPen(const QColor& c, int width, Qt::PenStyle style = Qt::SolidLine);
    void SetBrush(const QColor& c);
    void ClearBrush();

    // Shapes
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The device's width in its own pixels (the page width on a printer).
    int DeviceWidth() const;

private:
    void applyFont();
    QPainter& p_;
    QFont font_;
    QColor fontColor_{Qt::black};
    QPen pen_;
    bool brushClear_ = false;
    QColor brush_{Qt::white};
    int penX_ = 0;
    int penY_ = 0;
    std::vector<tDrawnText>* record_;
};

// round(scale * sx * n), the point size of a font of design size n.
int ScaledFontSize(double scale, double sx, int n);
