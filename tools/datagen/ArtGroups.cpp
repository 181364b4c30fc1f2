// Keep-track pictures: eleven groups of four. The four of a group must be
// told apart at a glance at 105 pixels, so each differs in colour AND in
// shape or pattern; all stand on the same "fax paper" so that a group reads
// as one kind.
#include <QtMath>

#include "Art.h"
#include "ArtPictures.h"

namespace art {
namespace {

// The shapes below are written in absolute coordinates for this size, with the centre at (100,
// 100). Another value would resize the paper but not the drawings on it.
constexpr int kSize = 200;
const QColor kPaper(252, 251, 245);
const QColor kInk(45, 35, 30);

QImage Paper()
{
    QImage img = Canvas(kSize, kSize, kPaper);
    QPainter p(&img);
    p.setPen(QPen(QColor(200, 196, 185), 3));
    // The pen is 3 wide and centred on the line, so an inset of 1.5 keeps the whole border inside
    // the image.
    p.drawRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    return img;
}

// The glyph is tinted and mirrored before it is put on the paper, so the paper keeps its colour in
// every picture. At 164 pixels it leaves a margin of (200 - 164) / 2 = 18 on each side; a hueShift
// of 0 keeps the font's own colours.
QImage EmojiOnPaper(const QString& e, int hueShift = 0, bool mirrored = false)
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage glyph = Emoji(e, 164);
    if (hueShift)
        glyph = HueShift(glyph, hueShift);
    if (mirrored)
        glyph = glyph.mirrored(true, false);
    p.drawImage(QPointF((kSize - glyph.width()) / 2.0, (kSize - glyph.height()) / 2.0), glyph);
    return img;
}

// Starts at the lower tip, curves up the left side to the notch and comes back down the right side
// with mirrored control points. s scales everything around (cx, cy): with cy 102 and s 40 the tip
// lies at y 136 and the notch at 88.
QPainterPath Heart(double cx, double cy, double s)
{
    QPainterPath h;
    h.moveTo(cx, cy + s * 0.85);
    h.cubicTo(cx - s * 1.45, cy + s * 0.05, cx - s * 0.85, cy - s * 0.95, cx, cy - s * 0.35);
    h.cubicTo(cx + s * 0.85, cy - s * 0.95, cx + s * 1.45, cy + s * 0.05, cx, cy + s * 0.85);
    return h;
}

// A brown detective's fedora with a black band.
QImage Fedora()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor felt(150, 98, 50), dark(80, 50, 22);
    QPainterPath brim;
    brim.addEllipse(QRectF(18, 105, 164, 52));
    // Painted from back to front: shadow, brim, then the crown, which covers the middle of the
    // brim.
    Shadow(p, brim, QPointF(0, 5));
    FlatShape(p, brim, felt.darker(115), dark, 3.5);
    QPainterPath crown;
    crown.moveTo(48, 132);
    crown.cubicTo(44, 95, 50, 62, 64, 52);
    crown.cubicTo(80, 60, 92, 62, 100, 50);
    crown.cubicTo(108, 62, 120, 60, 136, 52);
    crown.cubicTo(150, 62, 156, 95, 152, 132);
    crown.cubicTo(120, 144, 80, 144, 48, 132);
    FlatShape(p, crown, felt, dark, 3.5);
    // The pinch of the crown.
    p.setPen(QPen(dark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 54), QPointF(100, 86));
    p.save();
    // The band is a plain rectangle from x 30 to 170, wider than the crown; the clip gives it the
    // crown's curved sides.
    p.setClipPath(crown);
    p.fillRect(QRectF(30, 104, 140, 22), QColor(30, 25, 25));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 70), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 70), QPointF(58, 100));
    return img;
}

// A red hard-shell suitcase with ridges, handle and wheels.
QImage HardCase()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(215, 45, 55), dark(110, 20, 25);
    // Drawn before the body, which then hides the handle's lower end: the handle reaches down to y
    // 48, the body begins at 40.
    QPainterPath handle;
    handle.addRoundedRect(QRectF(78, 22, 44, 26), 8, 8);
    p.setPen(QPen(QColor(60, 60, 65), 7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(handle);
    QPainterPath body;
    body.addRoundedRect(QRectF(48, 40, 104, 132), 16, 16);
    Shadow(p, body, QPointF(4, 5));
    FlatShape(p, body, red, dark, 3.5);
    p.setPen(QPen(red.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
    for (int x = 70; x <= 130; x += 15)
        p.drawLine(QPointF(x, 52), QPointF(x, 160));
    p.setPen(QPen(QColor(255, 255, 255, 90), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 55), QPointF(58, 100));
    p.setBrush(QColor(40, 40, 45));
    p.setPen(Qt::NoPen);
    // The wheels come last and overlap the body's lower edge, at y 172, by 3 pixels.
    p.drawEllipse(QPointF(66, 178), 9, 9);
    p.drawEllipse(QPointF(134, 178), 9, 9);
    return img;
}

// A green travel trunk with leather straps, brass corners and stickers.
QImage Trunk()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(55, 135, 75), dark(25, 70, 35), leather(120, 72, 35), brass(225, 175, 60);
    p.setPen(QPen(dark, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(80, 44, 40, 22), 6, 6);
    QPainterPath body;
    body.addRoundedRect(QRectF(18, 60, 164, 110), 10, 10);
    Shadow(p, body, QPointF(4, 5));
    FlatShape(p, body, green, dark, 3.5);
    p.setPen(QPen(dark, 3));
    p.drawLine(QPointF(20, 92), QPointF(180, 92));
    // Each brass buckle starts 2 pixels left of its strap and is 20 wide against 16, so it sticks
    // out equally on both sides.
    for (double x : {50.0, 136.0}) {
        p.fillRect(QRectF(x, 61, 16, 108), leather);
        p.fillRect(QRectF(x - 2, 100, 20, 14), brass);
    }
    p.setBrush(brass);
    p.setPen(QPen(dark, 2));
    for (QPointF c : {QPointF(24, 66), QPointF(176, 66), QPointF(24, 164), QPointF(176, 164)})
        p.drawEllipse(c, 7, 7);
    // Travel stickers.
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(QPointF(100, 132), 17, 17);
    p.setBrush(QColor(245, 245, 245));
    p.save();
    // Moves the origin to the sticker before turning it, so it tilts in place instead of swinging
    // around the picture's corner. The restore below puts the following stroke back into upright
    // coordinates.
    p.translate(160, 125);
    p.rotate(-15);
    p.drawRect(QRectF(-12, -9, 22, 18));
    p.restore();
    p.setPen(QPen(QColor(200, 40, 40), 3));
    p.drawLine(QPointF(92, 132), QPointF(108, 132));
    return img;
}

// A car key: black head with two buttons, silver blade, ring.
QImage CarKey()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Turns everything that follows by 35 degrees around the picture's centre. The key can
    // therefore be described upright, with its ring at the top and its blade pointing down.
    p.translate(100, 100);
    p.rotate(35);
    p.translate(-100, -100);
    p.setPen(QPen(QColor(205, 160, 40), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 22), 15, 15);
    QPainterPath blade;
    // The left edge is straight at x 90; on the right the outline jumps between 112 and 106, which
    // makes the teeth. The blade begins at y 110, under the head that is drawn later and ends at
    // 116, so no joint shows.
    blade.moveTo(90, 110);
    blade.lineTo(112, 110);
    blade.lineTo(112, 125);
    blade.lineTo(106, 132);
    blade.lineTo(112, 140);
    blade.lineTo(106, 150);
    blade.lineTo(112, 160);
    blade.lineTo(112, 178);
    blade.lineTo(100, 190);
    blade.lineTo(90, 180);
    blade.closeSubpath();
    FlatShape(p, blade, QColor(200, 205, 215), QColor(90, 95, 105), 3);
    p.setPen(QPen(QColor(150, 155, 165), 2));
    p.drawLine(QPointF(96, 118), QPointF(96, 178));
    QPainterPath head;
    head.addRoundedRect(QRectF(68, 34, 64, 82), 26, 26);
    Shadow(p, head, QPointF(3, 4));
    FlatShape(p, head, QColor(35, 35, 40), QColor(10, 10, 10), 3);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(100, 60), 11, 11);
    p.setBrush(QColor(60, 170, 80));
    p.drawEllipse(QPointF(100, 90), 11, 11);
    return img;
}

// Pink heart-shaped sunglasses.
QImage HeartGlasses()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(230, 60, 150), dark(120, 20, 80);
    p.setPen(QPen(frame, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 88), QPointF(8, 80));
    p.drawLine(QPointF(178, 88), QPointF(192, 80));
    QPainterPath bridge;
    bridge.moveTo(86, 92);
    bridge.quadTo(100, 80, 114, 92);
    p.setBrush(Qt::NoBrush);
    p.drawPath(bridge);
    // Both lenses use the same steps, at equal distances from the middle: 100 - 44 and 100 + 44.
    // The gradient is set up anew for each, since its coordinates belong to the picture and not to
    // the shape.
    for (double cx : {56.0, 144.0}) {
        const QPainterPath h = Heart(cx, 102, 40);
        QLinearGradient g(cx, 70, cx, 140);
        g.setColorAt(0, QColor(120, 20, 90));
        g.setColorAt(1, QColor(240, 120, 190));
        p.setBrush(g);
        p.setPen(QPen(frame, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(h);
        // The same heart once more with a thin dark pen: the line runs along the middle of the
        // pink frame. The brush has to be off, or it would paint over the lens again.
        p.setPen(QPen(dark, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(h);
        p.setPen(QPen(QColor(255, 255, 255, 150), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - 22, 92), QPointF(cx - 12, 84));
    }
    return img;
}

// A fingerprint: broken ridge lines in a tilted oval.
QImage Fingerprint()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(100, 100);
    p.rotate(-12);
    QPainterPath oval;
    oval.addEllipse(QPointF(0, 0), 58, 80);
    // The clip has half axes of 58 and 80, while the outermost ridge has 65 and 86. The outer
    // ridges are thus cut off at the oval's edge instead of closing around it.
    p.setClipPath(oval);
    const QColor ink(70, 45, 140);
    for (int i = 0; i < 11; ++i) {
        QPen pen(ink, 5.5, Qt::CustomDashLine, Qt::RoundCap);
        // Dashes and gaps vary with the ridge number through the remainders, so neighbouring
        // ridges break at different places, yet each run gives the same picture. Lengths count in
        // pen widths: ridge 0 has dashes of 6 and 9, ridge 1 of 13 and 14. The round caps take
        // about one pen width off each gap, so a gap of 1.2 leaves only about 1 pixel open.
        pen.setDashPattern({6.0 + (i * 7) % 11, 1.2 + (i % 3) * 0.6, 9.0 + (i * 5) % 13, 1.0});
        pen.setDashOffset(i * 3.7);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double rx = 5 + i * 6.0, ry = 8 + i * 7.8;
        // Qt counts arc angles in sixteenths of a degree: each ridge spans 320 degrees and starts
        // 2.5 degrees further on than the one inside it. The centre moves up from y 14 for the
        // innermost ridge to 2 for the outermost, so the ridges are not concentric.
        p.drawArc(QRectF(-rx, -ry + 14 - i * 1.2, 2 * rx, 2 * ry), 20 * 16 + i * 40, 320 * 16);
    }
    return img;
}

// The print of a shoe sole with its tread.
QImage SolePrint()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(100, 100);
    p.rotate(18);
    const QColor ink(35, 125, 80); // green, beside the brown bare feet
    QPainterPath front;
    front.addEllipse(QRectF(-40, -88, 80, 110));
    QPainterPath heel;
    heel.addEllipse(QRectF(-32, 34, 64, 58));
    // Front and heel are separate shapes with 12 pixels of paper between them. Each gets its own
    // clip, inside a save and restore, because otherwise the first clip would still hold when the
    // heel is set up.
    for (const QPainterPath& part : {front, heel}) {
        p.save();
        p.setClipPath(part);
        p.fillPath(part, ink);
        // The tread is drawn in the paper's colour, so it looks like gaps in the ink.
        p.setPen(QPen(kPaper, 5));
        for (double y = -90; y < 95; y += 14) {
            QPainterPath zig;
            zig.moveTo(-45, y);
            // The number of the step, (x + 45) / 10, decides the height: even points stay at y,
            // odd ones lie 6 lower. The line runs from -45 to 45 and so crosses the whole width of
            // the sole, 80 at most.
            for (double x = -45; x <= 45; x += 10)
                zig.lineTo(x, y + ((static_cast<int>((x + 45) / 10)) % 2 ? 6 : 0));
            p.drawPath(zig);
        }
        p.restore();
    }
    return img;
}

// A blue kerchief with white polka dots, folded to a triangle.
QImage PolkaKerchief()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(18, 48);
    tri.lineTo(182, 48);
    tri.lineTo(100, 178);
    tri.closeSubpath();
    Shadow(p, tri, QPointF(4, 5));
    FlatShape(p, tri, QColor(35, 95, 205), QColor(15, 40, 110), 3.5);
    p.save();
    p.setClipPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The grid of dots is larger than the triangle and the clip cuts it to shape. Odd rows are
    // shifted by 9, half the distance of 18 between dots: row 0 starts at x 22, row 1 at 31.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 10; ++col)
            p.drawEllipse(QPointF(22 + col * 18 + (row % 2) * 9, 58 + row * 16), 4.5, 4.5);
    p.restore();
    // Knot tails.
    p.setPen(QPen(QColor(15, 40, 110), 3));
    p.setBrush(QColor(35, 95, 205));
    QPainterPath l, r;
    // The right tail mirrors the left one around x 100, so each x here has its partner at 200 - x
    // below. Both are drawn over the finished corners of the cloth.
    l.moveTo(22, 50);
    l.lineTo(6, 30);
    l.lineTo(30, 36);
    l.closeSubpath();
    r.moveTo(178, 50);
    r.lineTo(194, 30);
    r.lineTo(170, 36);
    r.closeSubpath();
    p.drawPath(l);
    p.drawPath(r);
    return img;
}

// A green and white checked cloth with fringes.
QImage CheckedCloth()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(100, 100);
    p.rotate(-10);
    const QRectF sq(-62, -62, 124, 124);
    QPainterPath path;
    path.addRect(sq);
    Shadow(p, path, QPointF(4, 5));
    p.fillRect(sq, Qt::white);
    const QColor green(30, 150, 70);
    // Eight stripes each way at 15.5 pixels fill the 124 of the cloth, and each is half that
    // distance wide, so green and white alternate evenly. The green is half transparent: where two
    // stripes cross it becomes darker, which makes the check.
    for (int i = 0; i < 8; ++i) {
        p.fillRect(QRectF(sq.left() + i * 15.5, sq.top(), 7.75, sq.height()), QColor(30, 150, 70, 140));
        p.fillRect(QRectF(sq.left(), sq.top() + i * 15.5, sq.width(), 7.75), QColor(30, 150, 70, 140));
    }
    p.setPen(QPen(green.darker(160), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sq);
    p.setPen(QPen(green.darker(130), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Fringes only at the top and bottom edges, in the cloth's own turned coordinates, so they
    // tilt with it.
    for (double x = sq.left() + 4; x < sq.right(); x += 8) {
        p.drawLine(QPointF(x, sq.top()), QPointF(x, sq.top() - 10));
        p.drawLine(QPointF(x, sq.bottom()), QPointF(x, sq.bottom() + 10));
    }
    return img;
}

// A yellow and orange striped towel over a rod.
QImage StripedTowel()
{
    QImage img = Paper();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t(50, 36, 100, 136);
    QPainterPath path;
    path.addRect(t);
    Shadow(p, path, QPointF(4, 5));
    const QColor stripes[] = {QColor(250, 205, 40), QColor(240, 120, 30), QColor(255, 245, 215)};
    // Nine bands of about 15.1 pixels each, with the three colours repeating. The extra 0.5 lets
    // each band reach under the next one, so no light seam shows between them.
    for (int i = 0; i < 9; ++i)
        p.fillRect(QRectF(t.left(), t.top() + i * t.height() / 9, t.width(), t.height() / 9 + 0.5), stripes[i % 3]);
    p.setPen(QPen(QColor(150, 80, 10), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(t);
    p.setPen(QPen(QColor(200, 110, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (double x = t.left() + 5; x < t.right(); x += 7)
        p.drawLine(QPointF(x, t.bottom()), QPointF(x, t.bottom() + 12));
    // The rod.
    p.setPen(QPen(QColor(110, 70, 35), 10, Qt::SolidLine, Qt::RoundCap));
    // Drawn last so that the rod lies over the towel's upper edge: 10 thick around y 34, it covers
    // down to 39, and the towel starts at 36.
    p.drawLine(QPointF(28, 34), QPointF(172, 34));
    return img;
}

} // namespace

// Chooses the picture by group name, in any case, and by v from 1 to 4. A name that matches none
// of the groups ends in the last switch and gives a cloth. Where a group uses a switch, any v
// other than 1 to 3 gives the fourth picture; where it uses an array, v wraps around. v must be at
// least 1, since (0 - 1) % 4 is -1 in C++ and no valid index.
QImage GroupItem(const QString& group, int v)
{
    const QString g = group.toLower();
    if (g == "abdruck") {
        switch (v) {
        case 1: return EmojiOnPaper("🐾");
        case 2: return EmojiOnPaper("👣", 180); // brown bare feet next to the blue paws
        case 3: return Fingerprint();
        default: return SolePrint();
        }
    }
    if (g == "hemd") {
        const char* e[] = {"👕", "👔", "👚", "🎽"};
        return EmojiOnPaper(e[(v - 1) % 4]);
    }
    if (g == "hut") {
        // Handled before the array, which holds only three entries: without this, (4 - 1) % 3
        // would give the first hat again.
        if (v == 4)
            return Fedora();
        const char* e[] = {"🎩", "🧢", "👒"};
        return EmojiOnPaper(e[(v - 1) % 3]);
    }
    if (g == "koffer") {
        switch (v) {
        case 1: return EmojiOnPaper("🧳");
        case 2: return EmojiOnPaper("💼");
        case 3: return HardCase();
        default: return Trunk();
        }
    }
    if (g == "lkw") {
        switch (v) {
        case 1: return EmojiOnPaper("🚚");
        case 2: return EmojiOnPaper("🚛", 120, true); // green, facing the other way
        case 3: return EmojiOnPaper("🚒");
        default: return EmojiOnPaper("🛻", 215);       // blue
        }
    }
    if (g == "mann") {
        // Strings rather than single characters, because an emoji can consist of several code
        // points, as the last one here does.
        const char* e[] = {"🧔", "👴", "👲", "👨‍🦰"};
        return EmojiOnPaper(QString::fromUtf8(e[(v - 1) % 4]));
    }
    if (g == "schluessel") {
        switch (v) {
        case 1: return EmojiOnPaper("🔑");
        case 2: return EmojiOnPaper("🗝️");
        case 3: return EmojiOnPaper("🔐", 160); // blue, apart from the golden key
        default: return CarKey();
        }
    }
    if (g == "schuh") {
        // As with the hats, the fourth picture is taken out first, so that the array of three is
        // used for 1 to 3.
        if (v == 4)
            return EmojiOnPaper("🥾", 75); // olive boot, apart from the brown shoe
        const char* e[] = {"👞", "👟", "👠"};
        return EmojiOnPaper(e[(v - 1) % 3]);
    }
    if (g == "s") {
        switch (v) {
        case 1: return EmojiOnPaper("🕶️");
        case 2: return EmojiOnPaper("👓");
        case 3: return EmojiOnPaper("🥽");
        default: return HeartGlasses();
        }
    }
    if (g == "tasche") {
        const char* e[] = {"👜", "👛", "🎒", "🛍️"};
        return EmojiOnPaper(QString::fromUtf8(e[(v - 1) % 4]));
    }
    // Tuch
    switch (v) {
    case 1: return EmojiOnPaper("🧣");
    case 2: return PolkaKerchief();
    case 3: return CheckedCloth();
    default: return StripedTowel();
    }
}

} // namespace art
