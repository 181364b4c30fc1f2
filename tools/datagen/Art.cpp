/*
 * Paints on in-memory images and hands them back or saves them. An emoji is drawn large, cropped
 * to its visible pixels, centred in a square and scaled, and DrawEmoji then places that image on a
 * picture. The helpers that change pen, brush or render hints save the painter's state and restore
 * it, so callers can mix them with their own drawing. They paint in call order, so a shadow has to
 * be drawn before the shape that casts it.
 */
#include "Art.h"

#include <QFont>
#include <QPainterPathStroker>

namespace art {

QImage Canvas(int w, int h, const QColor& fill)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QImage Emoji(const QString& text, int size)
{
    // Render large and scale down: the font's bitmaps are 136 px high.
    const int big = 160;
    QImage img(big, big, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f("Noto Color Emoji");
        f.setPixelSize(128);
        p.setFont(f);
        p.drawText(QRect(0, 0, big, big), Qt::AlignCenter, text);
    }
    // Crop to the glyph so every emoji fills its target the same way.
    int l = big, t = big, r = -1, b = -1;
    // Finds the box around the glyph. The bounds start inverted, so the first visible pixel sets
    // all four; alpha up to 8 counts as empty, so that a faint fringe does not widen the box.
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x)
            if (qAlpha(img.pixel(x, y)) > 8) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    // Nothing visible was drawn: the bounds are still inverted and would give a negative side, so
    // the empty image is returned in the size asked for.
    if (r < 0)
        return img.scaled(size, size);
    // The longer side makes the square. A glyph 120 wide and 80 high gets a side of 120 and is
    // drawn at (0, 20), undistorted.
    const int side = std::max(r - l + 1, b - t + 1);
    QImage sq(side, side, QImage::Format_ARGB32_Premultiplied);
    sq.fill(Qt::transparent);
    {
        QPainter p(&sq);
        p.drawImage(QPoint((side - (r - l + 1)) / 2, (side - (b - t + 1)) / 2), img.copy(l, t, r - l + 1, b - t + 1));
    }
    return sq.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void DrawEmoji(QPainter& p, const QString& text, const QRectF& target, bool mirrored)
{
    QImage e = Emoji(text, static_cast<int>(std::min(target.width(), target.height())));
    if (mirrored)
        e = e.mirrored(true, false);
    const QPointF at(target.center().x() - e.width() / 2.0, target.center().y() - e.height() / 2.0);
    p.drawImage(at, e);
}

QImage HueShift(const QImage& src, int degrees, double saturation)
{
    // Without premultiplied alpha, so that the colour of half-transparent pixels is read at its
    // true strength.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QColor c = QColor::fromRgba(line[x]);
            int h, s, v, a;
            c.getHsv(&h, &s, &v, &a);
            // QColor gives hue -1 for greys, and weak colours stay as they are too, so whites and
            // greys do not take on a tint. The + 360 keeps the sum positive for shifts down to
            // -360: hue 30 shifted by -90 becomes 300.
            if (h >= 0 && s > 40)
                c.setHsv((h + degrees + 360) % 360, std::min(255, static_cast<int>(s * saturation)), v, a);
            line[x] = c.rgba();
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void VerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void Shadow(QPainter& p, const QPainterPath& path, const QPointF& offset, int alpha)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Three faint copies at the full, two thirds and one third of the offset. Where they overlap
    // the shadow is darker, which softens its edge; with alpha 70 each copy has 23.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, alpha / 3));
        p.drawPath(path.translated(offset * (i / 3.0)));
    }
    p.restore();
}

void FlatShape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline, double width)
{
    p.save();
    p.setBrush(fill);
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void OutlinedText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
                  const QColor& fill, const QColor& outline, double outlineWidth)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    double x = r.left();
    if (flags & Qt::AlignHCenter)
        x = r.center().x() - w / 2;
    else if (flags & Qt::AlignRight)
        x = r.right() - w;
    // addText wants the baseline, not the top. For centred text with ascent 20, descent 4 and the
    // centre at 50 it is 58, so the text reaches from 38 to 62. Any vertical flag other than
    // AlignVCenter places the text at the top.
    double y = r.top() + fm.ascent();
    if (flags & Qt::AlignVCenter)
        y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The outline goes first and the fill covers its inner half, so about half of outlineWidth
    // remains visible around the letters.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// Writes to error only on failure; the pointer must then be valid.
bool SaveBmp(const QImage& img, const std::string& path, std::string* error)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    if (!rgb.save(QString::fromStdString(path), "BMP")) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace art
