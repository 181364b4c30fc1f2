// The ten items of the sequence exercise: animals, a car and instruments on
// a farm. Each stands on its own soft colour so that the keys of the pad
// differ even at 70 pixels.
#include "Art.h"
#include "ArtPictures.h"

namespace art {
namespace {

// Draws the 200 x 200 tiles of the sequence exercise. SequenceItem picks a picture by its German
// name and hands a soft tint to EmojiTile, Harp or Organ. Each of these starts from Tile, which
// lays the shaded ground and the border, and then paints its subject on top with a painter of its
// own. Subjects and gradient use plain pixel positions, so a new kSize would resize only canvas
// and border.
constexpr int kSize = 200;

QImage Tile(const QColor& tint)
{
    QImage img = Canvas(kSize, kSize, tint);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The lower corners lie about 152 pixels from the centre, outside the radius of 130; there the
    // darker end colour simply goes on.
    QRadialGradient g(QPointF(100, 85), 130);
    g.setColorAt(0, tint.lighter(125));
    g.setColorAt(1, tint.darker(108));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(tint.darker(150), 4));
    // Half of the 4 pixel pen falls on each side of the line, so the inset of 2 keeps the border
    // whole.
    p.drawRect(QRectF(2, 2, kSize - 4, kSize - 4));
    return img;
}

QImage EmojiTile(const QString& e, const QColor& tint, bool mirrored = false)
{
    QImage img = Tile(tint);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawEmoji(p, e, QRectF(18, 18, 164, 164), mirrored);
    return img;
}

// A concert harp: gilded pillar and neck, sound board, strings.
QImage Harp(const QColor& tint)
{
    QImage img = Tile(tint);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(225, 170, 40), dark(120, 75, 10), wood(165, 95, 40);
    QPainterPath neck;
    neck.moveTo(56, 36);
    neck.cubicTo(90, 18, 110, 60, 150, 44);
    neck.cubicTo(160, 40, 166, 48, 162, 58);
    // neckY gives the upper end of a string, boardY the lower: at x = 70 it runs from about 45 to
    // 163, at x = 150 only from 54 to 68. Strings are drawn first, so the board covers their lower
    // ends.
    auto neckY = [](double x) { return 36 + (x - 56) * 0.12 + 8 * std::sin((x - 56) / 106.0 * 3.14159); };
    auto boardY = [](double x) { return 176 - (x - 62) * (176 - 60) / (160 - 62); };
    p.setPen(QPen(QColor(250, 240, 210), 1.6));
    for (double x = 70; x <= 150; x += 8)
        p.drawLine(QPointF(x, neckY(x) + 4), QPointF(x, boardY(x) - 4));
    // Sound board from the neck's end down to the foot.
    p.setPen(QPen(dark, 20, Qt::SolidLine, Qt::RoundCap));
    // The 20 pixel dark stroke under the 15 pixel wooden one leaves a rim of 2.5 on each side.
    p.drawLine(QPointF(160, 58), QPointF(62, 176));
    p.setPen(QPen(wood, 15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(160, 58), QPointF(62, 176));
    p.setPen(QPen(dark, 12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(neck);
    p.setPen(QPen(gold, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(neck);
    // Pillar with a crown.
    QPainterPath pillar;
    pillar.addRoundedRect(QRectF(46, 30, 16, 150), 6, 6);
    FlatShape(p, pillar, gold, dark, 3);
    QPainterPath crown;
    crown.addEllipse(QPointF(54, 30), 12, 10);
    FlatShape(p, crown, gold, dark, 3);
    QPainterPath foot;
    foot.addRoundedRect(QRectF(36, 174, 44, 12), 4, 4);
    FlatShape(p, foot, gold, dark, 3);
    return img;
}

// A pipe organ: a rank of silver pipes over a wooden case with keys.
QImage Organ(const QColor& tint)
{
    QImage img = Tile(tint);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(60, 35, 15);
    const double heights[] = {58, 72, 88, 104, 116, 104, 88, 72, 58};
    for (int i = 0; i < 9; ++i) {
        const double x = 33 + i * 15.2, h = heights[i];
        // Every pipe stands on y = 118 whatever its height; the case starts at 116, is painted
        // later and hides the lower ends.
        QRectF r(x, 118 - h, 12, h);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(150, 155, 165));
        g.setColorAt(0.35, QColor(245, 245, 250));
        g.setColorAt(1, QColor(120, 125, 135));
        QPainterPath pipe;
        pipe.addRoundedRect(r, 3, 3);
        p.setBrush(g);
        p.setPen(QPen(QColor(70, 75, 85), 1.5));
        p.drawPath(pipe);
        p.setBrush(QColor(40, 40, 50));
        QPainterPath mouth;
        mouth.moveTo(x + 2, 104);
        mouth.lineTo(x + 10, 104);
        mouth.lineTo(x + 6, 98);
        mouth.closeSubpath();
        p.drawPath(mouth);
    }
    QPainterPath cas;
    cas.addRoundedRect(QRectF(24, 116, 152, 66), 5, 5);
    FlatShape(p, cas, QColor(140, 80, 35), dark, 3);
    p.fillRect(QRectF(34, 128, 132, 22), Qt::white);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (double x = 34; x <= 166; x += 11)
        p.drawLine(QPointF(x, 128), QPointF(x, 150));
    for (double x = 34 + 7.5; x < 166; x += 11) {
        // k is the white key to the left of the gap, counted from C. There is no black key after E
        // (2) and B (6).
        const int k = static_cast<int>((x - 34) / 11) % 7;
        if (k == 2 || k == 6)
            continue;
        p.fillRect(QRectF(x, 128, 6, 13), QColor(25, 25, 25));
    }
    p.setPen(QPen(dark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(34, 128, 132, 22));
    p.setPen(QPen(QColor(230, 180, 60), 3));
    p.drawLine(QPointF(34, 166), QPointF(166, 166));
    return img;
}

} // namespace

// Case does not matter. Any name not listed, even an empty one, gives the bird, so a misspelt name
// shows up only as a wrong picture.
QImage SequenceItem(const QString& name)
{
    const QString n = name.toLower();
    if (n == "auto")
        return EmojiTile("🚗", QColor(205, 225, 245));
    if (n == "huhn")
        return EmojiTile("🐓", QColor(250, 235, 185));
    if (n == "harfe")
        return Harp(QColor(235, 215, 240));
    if (n == "hund")
        return EmojiTile("🐕", QColor(200, 235, 200));
    if (n == "kuh")
        return EmojiTile("🐄", QColor(215, 240, 170));
    if (n == "orgel")
        return Organ(QColor(245, 215, 200));
    if (n == "trommel")
        return EmojiTile("🥁", QColor(250, 220, 165));
    if (n == "trompete")
        return EmojiTile("🎺", QColor(200, 220, 250));
    if (n == "geige")
        return EmojiTile("🎻", QColor(245, 235, 210));
    return EmojiTile("🐦", QColor(190, 235, 240)); // Vogel
}

} // namespace art
