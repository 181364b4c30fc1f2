#pragma once
// Drawing helpers shared by the pictures: canvases, colour emoji, simple
// shading, and saving as 24-bit BMP.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <string>

namespace art {

// The common window colour (red 31, green 73, blue 116) and the status
// panel colour (red 42, green 101, blue 154).
inline const QColor kWindow(31, 73, 116);
inline const QColor kStatus(42, 101, 154);

QImage Canvas(int w, int h, const QColor& fill);

// One emoji of the colour emoji font, rendered into its own image so that it
// survives any later painting (colour glyphs vanish in some paint engines).
QImage Emoji(const QString& text, int size);
// Draws an emoji centred in the target square, optionally mirrored.
void DrawEmoji(QPainter& p, const QString& text, const QRectF& target, bool mirrored = false);
// Rotates the hue of every pixel by degrees and scales saturation.
QImage HueShift(const QImage& img, int degrees, double saturation = 1.0);

// A vertical two-colour gradient over a rectangle.
void VerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
// A soft drop shadow under a path.
void Shadow(QPainter& p, const QPainterPath& path, const QPointF& offset, int alpha = 70);
// Outlined, filled path in the flat style of the emoji font.
void FlatShape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline, double width = 3.0);

// Text with a dark outline for legibility on pictures.
void OutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
                  const QColor& fill, const QColor& outline, double outlineWidth);

// Writes the image as a 24-bit BMP (alpha flattened onto black is avoided:
// callers draw on opaque canvases).
bool SaveBmp(const QImage& img, const std::string& path, std::string* error);

} // namespace art
