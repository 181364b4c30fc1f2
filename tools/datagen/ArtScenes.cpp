// Full-screen scenes on the 800 x 600 design, the logo, the fax frames and
// the small marks. Where the program lays text or click areas over a scene,
// the scene is drawn around exactly those places.
#include <QFont>
#include <QRandomGenerator>
#include <QtMath>

#include "Art.h"
#include "ArtPictures.h"
#include "app/MainDoors.h"
#include "users/DoorKeys.h"

namespace art {
namespace {

// Paints the full-screen scenes, the logo, the fax frames and the answer marks. Each picture
// function makes its own canvas, paints it strictly from back to front and returns the image, so
// moving a block changes what covers what. The helpers at the top draw recurring parts with the
// caller's painter; some leave their pen and brush set on it. Door and key positions come from the
// same headers as the click areas and name fields, while many heights inside the scenes are fixed
// numbers. Random details start from fixed numbers, so a repeated run draws the same picture.
constexpr int kW = 800, kH = 600;

using main_doors::kDoorHeight;
using main_doors::kDoorLeft;
using main_doors::kDoorTop;
using main_doors::kDoorWidth;

QFont Font(const QString& family, int px, bool bold, bool italic = false)
{
    QFont f(family);
    // Pixels, not points: the text then has the same size in the picture whatever the screen
    // resolution is.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void StarField(QPainter& p, const QRectF& area, int count, quint32 start)
{
    // The same start number repeats the same stars. Every star takes its values from one sequence,
    // so an extra draw inside the loop would move all the stars after it. The radius runs from 0.6
    // to 2.0, the opacity from 120 to 254. Pen and brush stay changed for the caller.
    QRandomGenerator rng(start);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = area.left() + rng.bounded(area.width());
        const double y = area.top() + rng.bounded(area.height());
        const double r = 0.6 + rng.bounded(1.4);
        p.setBrush(QColor(255, 255, 230, 120 + rng.bounded(135)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void Twinkle(QPainter& p, QPointF c, double r)
{
    QPainterPath s;
    // Each side is a curve pulled towards the centre, which gives four thin points. With r = 7 the
    // tips are 7 pixels from the centre, but the curves between them pass only 1.75 pixels away
    // from it in x and y.
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c, QPointF(c.x() + r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() + r));
    s.quadTo(c, QPointF(c.x() - r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() - r));
    p.fillPath(s, QColor(255, 250, 220));
}

// A magnifying glass, the sign of the agency.
void Magnifier(QPainter& p, QPointF c, double r, const QColor& rim, double angleDeg = 45)
{
    // Everything is drawn as if the handle lay along the x axis, and the rotation then turns it
    // clockwise, at 45 degrees to the lower right. The restore gives the caller back its pen,
    // brush and transform, so the helper can be called in the middle of other drawing. An opacity
    // set by the caller still applies to all parts.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    p.rotate(angleDeg);
    QPainterPath handle;
    // The handle ends 2.25 r from the centre, so r = 27 needs about 61 pixels in that direction.
    handle.addRoundedRect(QRectF(r * 1.05, -r * 0.16, r * 1.2, r * 0.32), r * 0.1, r * 0.1);
    FlatShape(p, handle, QColor(90, 50, 25), QColor(40, 20, 10), r * 0.05);
    QRadialGradient glass(QPointF(-r * 0.3, -r * 0.3), r * 1.2);
    glass.setColorAt(0, QColor(230, 245, 255, 200));
    glass.setColorAt(1, QColor(120, 180, 230, 120));
    p.setBrush(glass);
    p.setPen(QPen(rim, r * 0.16));
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setPen(QPen(QColor(255, 255, 255, 170), r * 0.08, Qt::SolidLine, Qt::RoundCap));
    // Arc angles count in sixteenths of a degree, counter-clockwise. The reflex turns with the
    // handle: 100 to 160 degrees here become 55 to 115 on the picture at an angle of 45, the top
    // of the lens.
    p.drawArc(QRectF(-r * 0.7, -r * 0.7, r * 1.4, r * 1.4), 100 * 16, 60 * 16);
    p.restore();
}

void Skyline(QPainter& p, double base, quint32 start, const QColor& body, bool windows)
{
    // Houses are 40 to 109 wide and 60 to 209 high. The window draws come from the same sequence,
    // so switching windows on or off changes the houses after the first one as well, even with the
    // same start number.
    QRandomGenerator rng(start);
    double x = -10;
    while (x < kW) {
        const double w = 40 + rng.bounded(70);
        const double h = 60 + rng.bounded(150);
        // The body runs 200 pixels below the base line, so no gap shows under a house when the
        // base lies above the picture's lower edge.
        const QRectF b(x, base - h, w, h + 200);
        p.fillRect(b, body);
        if (rng.bounded(3) == 0)
            p.fillRect(QRectF(x + w / 2 - 2, base - h - 25, 4, 25), body); // antenna
        if (windows)
            for (double wy = base - h + 10; wy < base - 8; wy += 16)
                for (double wx = x + 6; wx < x + w - 10; wx += 13)
                    if (rng.bounded(5) == 0)
                        p.fillRect(QRectF(wx, wy, 6, 8), QColor(255, 220, 120, 200));
        x += w + 2;
    }
}

// All measures are multiples of s. A cloud reaches from 1.6 s left of c to 1.75 s right of it, and
// from 0.95 s above to 0.6 s below; with s = 40 that is 64, 70, 38 and 24 pixels. The rectangle
// joins the puffs into a flat underside.
void Cloud(QPainter& p, QPointF c, double s, int alpha = 235)
{
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill); // overlapping puffs, no holes
    cloud.addEllipse(QPointF(c.x() - s * 0.9, c.y() + s * 0.1), s * 0.7, s * 0.5);
    cloud.addEllipse(QPointF(c.x() - s * 0.2, c.y() - s * 0.25), s * 0.8, s * 0.7);
    cloud.addEllipse(QPointF(c.x() + s * 0.6, c.y() - s * 0.05), s * 0.75, s * 0.6);
    cloud.addEllipse(QPointF(c.x() + s * 1.2, c.y() + s * 0.15), s * 0.55, s * 0.45);
    cloud.addRect(QRectF(c.x() - s * 0.9, c.y(), s * 2.1, s * 0.6));
    cloud = cloud.simplified();
    p.setPen(Qt::NoPen);
    // The shadow has half the cloud's opacity, 110 for 220, and must be painted first, because the
    // cloud has to cover all but its lower right edge.
    p.setBrush(QColor(170, 190, 215, alpha / 2));
    p.drawPath(cloud.translated(s * 0.08, s * 0.12));
    QLinearGradient g(c.x(), c.y() - s, c.x(), c.y() + s * 0.6);
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(220, 232, 245, alpha));
    p.setBrush(g);
    p.drawPath(cloud);
}

} // namespace

QImage Doors()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Wall: dark and calm at the top, where the heading and the instruction
    // stand in white.
    VerticalGradient(p, QRectF(0, 0, kW, 440), QColor(18, 34, 58), QColor(40, 66, 98));
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int x = 0; x < kW; x += 24)
        p.drawLine(QPointF(x, 110), QPointF(x, 440));
    // A moulding between the calm upper wall and the papered part.
    p.fillRect(QRectF(0, 104, kW, 6), QColor(70, 92, 122));
    p.fillRect(QRectF(0, 110, kW, 2), QColor(10, 20, 36));
    // Floor boards.
    VerticalGradient(p, QRectF(0, 440, kW, 160), QColor(92, 60, 36), QColor(40, 26, 16));
    p.setPen(QPen(QColor(30, 18, 10, 160), 2));
    // The joints fan out from 40 to 140 pixels apart and give the floor its depth; extended
    // upwards, they would all meet at (400, 376). Ends beyond the picture are cut off.
    for (int i = -8; i <= 8; ++i)
        p.drawLine(QPointF(400 + i * 40, 440), QPointF(400 + i * 140, 600));
    // The skirting board covers the seam between wall and floor at y = 440. The doors come later
    // and stand in front of it.
    p.fillRect(QRectF(0, 432, kW, 10), QColor(60, 40, 28));

    // Colours, signs and kDoorLeft share one index, so a change in the order of the doors has to
    // be made in all three.
    const QColor doorColors[4] = {QColor(125, 42, 38), QColor(38, 100, 66), QColor(40, 70, 140), QColor(105, 62, 120)};
    const char* icons[4] = {"📰", "📠", "☎️", "🎻"};
    for (int i = 0; i < 4; ++i) {
        // Only the leaf, the frame, the light and the name plate follow the constants in height.
        // Glass (188), panels (300) and knob (292) have fixed heights and must be moved by hand if
        // kDoorTop or kDoorHeight changes.
        const QRectF door(kDoorLeft[i], kDoorTop, kDoorWidth, kDoorHeight);
        // Light from a lamp above the door.
        QRadialGradient light(door.center().x(), kDoorTop - 10, 170);
        light.setColorAt(0, QColor(255, 230, 170, 55));
        light.setColorAt(1, QColor(255, 230, 170, 0));
        // The fill starts at 112, below the moulding, so the light never brightens the strip
        // behind the heading.
        p.fillRect(QRectF(door.center().x() - 175, 112, 350, 328), light); // wider than the glow: no edges
        // Frame around the click area.
        p.fillRect(door.adjusted(-9, -9, 9, 0), QColor(180, 150, 110));
        p.fillRect(door.adjusted(-4, -4, 4, 0), QColor(120, 95, 65));
        // The door leaf fills the click area exactly.
        QLinearGradient leaf(door.topLeft(), door.topRight());
        leaf.setColorAt(0, doorColors[i].lighter(115));
        leaf.setColorAt(1, doorColors[i].darker(125));
        p.fillRect(door, leaf);
        // Name plate: a dark glass strip behind the white label.
        const QRectF plate(door.left() + 8, main_doors::kNameTop - 5, door.width() - 16, 26);
        p.setPen(QPen(QColor(215, 180, 90), 2));
        p.setBrush(QColor(15, 20, 30));
        p.drawRoundedRect(plate, 4, 4);
        // Frosted glass with the sign of the work area.
        const QRectF glass(door.left() + 22, 188, door.width() - 44, 92);
        p.setPen(QPen(doorColors[i].darker(170), 4));
        p.setBrush(QColor(215, 228, 235));
        p.drawRect(glass);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawEmoji(p, icons[i], glass.adjusted(20, 10, -20, -10));
        // Lower panels.
        p.setPen(QPen(doorColors[i].darker(160), 3));
        p.setBrush(doorColors[i].darker(110));
        p.drawRect(QRectF(door.left() + 22, 300, door.width() - 44, 115));
        p.setPen(QPen(QColor(255, 255, 255, 40), 2));
        p.drawLine(QPointF(door.left() + 24, 302), QPointF(door.right() - 24, 302));
        // Knob.
        QRadialGradient knob(door.right() - 20, 290, 9);
        knob.setColorAt(0, QColor(255, 235, 150));
        knob.setColorAt(1, QColor(170, 120, 30));
        p.setPen(QPen(QColor(90, 60, 10), 1.5));
        p.setBrush(knob);
        // The gradient is centred at y = 290, 2 pixels above the middle of the knob, which puts
        // the shine on its upper half.
        p.drawEllipse(QPointF(door.right() - 20, 292), 8, 8);
    }
    return img;
}

QImage KeyRack()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Calm dark wall for the white heading and instructions at the top.
    VerticalGradient(p, QRectF(0, 0, kW, kH), QColor(16, 30, 52), QColor(36, 62, 96));
    p.setPen(QPen(QColor(255, 255, 255, 9), 1));
    for (int y = 110; y < kH; y += 20)
        p.drawLine(QPointF(0, y), QPointF(kW, y));
    // The wooden key board.
    const QRectF board(24, 118, kW - 48, 44);
    QPainterPath boardPath;
    boardPath.addRoundedRect(board, 8, 8);
    Shadow(p, boardPath, QPointF(0, 6), 90);
    QLinearGradient wood(board.topLeft(), board.bottomLeft());
    wood.setColorAt(0, QColor(170, 110, 60));
    wood.setColorAt(1, QColor(110, 65, 30));
    p.setBrush(wood);
    p.setPen(QPen(QColor(70, 40, 15), 2));
    p.drawPath(boardPath);
    p.setPen(QPen(QColor(90, 55, 25, 120), 1.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(board.left() + 10, board.top() + 9 + i * 7), QPointF(board.right() - 10, board.top() + 11 + i * 7));

    // One metal per key: door_keys::kCount must not exceed 4, or the loop reads past the end of
    // this array.
    const QColor metal[4] = {QColor(230, 185, 60), QColor(200, 205, 215), QColor(200, 120, 70), QColor(120, 175, 215)};
    for (int i = 0; i < door_keys::kCount; ++i) {
        const door_keys::Box keyBox = door_keys::KeyBox(i), tagBox = door_keys::TagBox(i);
        const QRectF area(keyBox.x, keyBox.y, keyBox.width, keyBox.height);
        const QRectF tag(tagBox.x, tagBox.y, tagBox.width, tagBox.height);
        // Of the key box only the middle in x is used. The key itself has fixed heights, with the
        // bow from about 162 and the shaft down to 390, so a changed box height or top does not
        // move the drawing. The tag follows its box fully.
        const double cx = area.center().x();
        const QColor m = metal[i], edge = metal[i].darker(190);
        // Hook.
        p.setPen(QPen(QColor(60, 60, 60), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx, 150), QPointF(cx, 166));
        // Key: ring bow, shaft, bit.
        QPainterPath key;
        // Bow, shaft and bits overlap. The default odd-even rule would leave holes where two of
        // them lie on each other.
        key.setFillRule(Qt::WindingFill);
        // Each key its own bow: round, clover, square, heart.
        switch (i) {
        case 0:
            key.addEllipse(QPointF(cx, 205), 42, 42);
            break;
        case 1:
            for (const QPointF& c : {QPointF(cx, 186), QPointF(cx - 22, 214), QPointF(cx + 22, 214)})
                key.addEllipse(c, 24, 24);
            break;
        case 2:
            key.addRoundedRect(QRectF(cx - 40, 165, 80, 80), 14, 14);
            break;
        default: {
            QPainterPath heart;
            heart.moveTo(cx, 252);
            heart.cubicTo(cx - 62, 214, cx - 40, 152, cx, 182);
            heart.cubicTo(cx + 40, 152, cx + 62, 214, cx, 252);
            key.addPath(heart);
        }
        }
        // The shaft starts at 226, inside every one of the four bows, and the bits start 3 pixels
        // inside the shaft's right edge. Without these overlaps the key would fall into separate
        // pieces.
        key.addRect(QRectF(cx - 9, 226, 18, 164));
        key.addRect(QRectF(cx + 6, 352, 30, 12));
        key.addRect(QRectF(cx + 6, 374, 22, 12));
        key.addRect(QRectF(cx + 6, 330, 16, 10));
        QPainterPath hole;
        hole.addEllipse(QPointF(cx, 208), 17, 17);
        // Merging first removes the inner edges, which the outline pen would otherwise draw across
        // the key. The hole ends at y = 225, just above the shaft, so cutting it out leaves the
        // shaft whole.
        key = key.simplified().subtracted(hole);
        Shadow(p, key, QPointF(5, 6), 100);
        QLinearGradient shine(cx - 40, 0, cx + 40, 0);
        shine.setColorAt(0, m.lighter(125));
        shine.setColorAt(0.5, m);
        shine.setColorAt(1, m.darker(135));
        p.setBrush(shine);
        p.setPen(QPen(edge, 2.5));
        p.drawPath(key);
        p.setPen(QPen(QColor(255, 255, 255, 110), 4, Qt::SolidLine, Qt::RoundCap));
        // The shine is an arc of radius 30 around the centre of the hole, at its upper left.
        p.drawArc(QRectF(cx - 30, 178, 60, 60), 110 * 16, 60 * 16);
        // Ring through the bow on the hook.
        p.setPen(QPen(QColor(150, 150, 160), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(cx, 170), 8, 8);
        // String from the bow to the tag.
        p.setPen(QPen(QColor(235, 225, 200), 2));
        // The string is painted after the key and before the tag, so it passes over the bow and
        // ends at the upper edge of the tag.
        p.drawLine(QPointF(cx - 18, 232), QPointF(tag.left() + 12, tag.top()));
        // The blank name tag, exactly where the names are written.
        QPainterPath tagPath;
        tagPath.addRoundedRect(tag, 3, 3);
        Shadow(p, tagPath, QPointF(3, 3), 90);
        p.setBrush(QColor(252, 250, 238));
        p.setPen(QPen(QColor(150, 130, 90), 1.5));
        p.drawPath(tagPath);
    }
    return img;
}

static QImage SmallLogo()
{
    const int w = 200, h = 40;
    QImage img = Canvas(w, h, QColor(14, 28, 52));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, w, h), QColor(24, 48, 84), QColor(10, 22, 44));
    p.setPen(QPen(QColor(215, 175, 80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 6, 6);
    // With r = 10 the handle ends near (40, 35), inside the 40 pixel banner and just left of the
    // text, which starts at 44. There is little room for a larger lens.
    Magnifier(p, QPointF(24, 19), 10, QColor(215, 175, 80));
    OutlinedText(p, QRectF(44, 3, 150, 34), Qt::AlignHCenter | Qt::AlignVCenter, "Quorvel",
                 Font("Liberation Serif", 26, true), QColor(250, 245, 230), QColor(5, 10, 25), 2);
    return img;
}

// The small logo is a low banner: on the door screen it sits just below the
// Exit button and must stay clear of it. The large one keeps the same room
// on screens more than 960 pixels high.
QImage Logo(bool small)
{
    if (small)
        return SmallLogo();
    const int w = 288, h = 96;
    QImage img = Canvas(w, h, QColor(14, 28, 52));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the coordinates belong to a 360 x 120 design. Both factors are 0.8, so circles
    // stay round; a new size should keep the ratio of 3 to 1. Pens and fonts shrink too: 54 pixels
    // of lettering come out at about 43.
    p.scale(w / 360.0, h / 120.0);
    VerticalGradient(p, QRectF(0, 0, 360, 120), QColor(24, 48, 84), QColor(10, 22, 44));
    p.setPen(QPen(QColor(215, 175, 80), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 5, 350, 110), 10, 10);
    p.setPen(QPen(QColor(215, 175, 80, 110), 1));
    p.drawRoundedRect(QRectF(10, 10, 340, 100), 7, 7);
    Magnifier(p, QPointF(56, 54), 27, QColor(215, 175, 80));
    OutlinedText(p, QRectF(100, 18, 240, 60), Qt::AlignHCenter | Qt::AlignTop, "Quorvel",
                 Font("Liberation Serif", 54, true), QColor(250, 245, 230), QColor(5, 10, 25), 3);
    p.setPen(QColor(215, 175, 80));
    p.setFont(Font("Liberation Sans", 17, true));
    p.drawText(QRectF(100, 80, 240, 24), Qt::AlignHCenter | Qt::AlignVCenter, "M E M O - D E T E K T E I");
    return img;
}

QImage Title()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, kW, kH), QColor(6, 12, 32), QColor(31, 73, 116));
    // The stars end at y = 330. The highest possible antenna tip of the skyline is at 366, so
    // houses and stars keep apart.
    StarField(p, QRectF(0, 0, kW, 330), 220, 4711);
    for (QPointF s : {QPointF(120, 60), QPointF(690, 110), QPointF(560, 40), QPointF(250, 250)})
        Twinkle(p, s, 7);
    // Moon.
    p.setPen(Qt::NoPen);
    QRadialGradient glow(680, 90, 90);
    glow.setColorAt(0, QColor(255, 250, 220, 90));
    glow.setColorAt(1, QColor(255, 250, 220, 0));
    // The glow reaches 90 pixels from (680, 90) and has faded out before the edges of this
    // rectangle, so no border is visible.
    p.fillRect(QRectF(560, 0, 240, 200), glow);
    p.setBrush(QColor(250, 245, 215));
    p.drawEllipse(QPointF(680, 90), 38, 38);
    p.setBrush(QColor(225, 220, 190));
    p.drawEllipse(QPointF(668, 80), 7, 7);
    p.drawEllipse(QPointF(692, 104), 5, 5);
    // The paler row without windows comes first and looks far away; the darker row with lit
    // windows then stands in front. Different start numbers keep the two outlines from matching.
    Skyline(p, 600, 11, QColor(20, 30, 52), false);
    Skyline(p, 600, 12, QColor(10, 16, 30), true);
    // Street lamp with a cone of light on the left.
    QPolygonF cone({QPointF(110, 365), QPointF(40, 600), QPointF(180, 600)});
    QLinearGradient cg(110, 365, 110, 600);
    cg.setColorAt(0, QColor(255, 230, 150, 110));
    cg.setColorAt(1, QColor(255, 230, 150, 10));
    p.setBrush(cg);
    // No outline here: the pen was switched off for the moon, and Skyline does not touch it. The
    // lamp head and the silhouette rely on this too.
    p.drawPolygon(cone);
    p.fillRect(QRectF(106, 360, 8, 240), QColor(15, 15, 20));
    p.setBrush(QColor(255, 225, 140));
    p.drawEllipse(QPointF(110, 362), 12, 8);
    // A detective's silhouette under the lamp: hat and coat.
    QPainterPath man;
    // Head, brim, crown and coat overlap; the winding rule keeps these places filled, so that they
    // merge into one dark figure.
    man.setFillRule(Qt::WindingFill);
    man.addEllipse(QPointF(160, 468), 13, 15);
    man.addRoundedRect(QRectF(138, 452, 44, 9), 4, 4);
    man.addRect(QRectF(148, 442, 24, 14));
    QPainterPath coat;
    coat.moveTo(146, 482);
    coat.lineTo(176, 482);
    coat.lineTo(190, 600);
    coat.lineTo(130, 600);
    coat.closeSubpath();
    man.addPath(coat);
    p.setBrush(QColor(5, 5, 10));
    p.drawPath(man.simplified());
    Magnifier(p, QPointF(640, 300), 60, QColor(215, 175, 80), 40);
    // Title and subtitle.
    OutlinedText(p, QRectF(0, 70, kW, 120), Qt::AlignHCenter | Qt::AlignTop, "Quorvel", Font("Liberation Serif", 110, true),
                 QColor(250, 240, 210), QColor(0, 0, 0), 5);
    OutlinedText(p, QRectF(0, 210, kW, 40), Qt::AlignHCenter | Qt::AlignTop, "Gedächtnistraining in der Memo-Detektei",
                 Font("Comic Sans MS", 30, true), QColor(215, 175, 80), QColor(0, 0, 0), 3);
    return img;
}

QImage Credits()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, kW, kH), QColor(12, 24, 46), QColor(31, 73, 116));
    // A spotlight from above over the heading.
    QRadialGradient spot(400, 0, 420);
    spot.setColorAt(0, QColor(255, 240, 200, 60));
    spot.setColorAt(1, QColor(255, 240, 200, 0));
    p.fillRect(img.rect(), spot);
    // Faint watermark of the agency's sign, away from the text rows.
    p.setOpacity(0.14);
    Magnifier(p, QPointF(690, 470), 70, QColor(215, 175, 80), 40);
    // Magnifier restores only its own changes, so the faint opacity would stay set and the lines
    // and dots below would almost vanish.
    p.setOpacity(1.0);
    p.setPen(QPen(QColor(215, 175, 80), 2));
    p.drawLine(QPointF(60, 115), QPointF(740, 115));
    p.drawLine(QPointF(60, 450), QPointF(740, 450));
    for (double x : {60.0, 740.0}) {
        p.setBrush(QColor(215, 175, 80));
        p.drawEllipse(QPointF(x, 115), 4, 4);
        p.drawEllipse(QPointF(x, 450), 4, 4);
    }
    return img;
}

QImage Beach()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, kW, 330), QColor(80, 160, 230), QColor(200, 232, 250));
    QRadialGradient sun(650, 200, 110);
    // Up to 0.3 of the radius, 33 pixels, the sun is nearly solid; from there to 110 it fades out
    // into the sky.
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.3, QColor(255, 235, 140));
    sun.setColorAt(1, QColor(255, 235, 140, 0));
    p.fillRect(QRectF(520, 80, 260, 240), sun);
    Cloud(p, QPointF(190, 190), 40, 220);
    Cloud(p, QPointF(460, 240), 28, 200);
    // Sea with wave lines.
    VerticalGradient(p, QRectF(0, 330, kW, 80), QColor(20, 110, 170), QColor(50, 170, 200));
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    // Arcs are 40 wide and 80 apart, and every second row starts at 40, so its arcs lie below the
    // gaps of the row above.
    for (int row = 0; row < 5; ++row)
        for (int x = (row % 2) * 40; x < kW; x += 80)
            p.drawArc(QRectF(x, 340 + row * 14, 40, 10), 0, 180 * 16);
    // Sand and foam.
    VerticalGradient(p, QRectF(0, 400, kW, 200), QColor(240, 220, 165), QColor(215, 185, 125));
    QPainterPath foam;
    foam.moveTo(0, 404);
    // The last turn starts at x = 800 and ends at 850, so the foam runs out past the right edge. A
    // control point at 396 lifts each curve only to 400, half of the 8 pixels.
    for (int x = 0; x <= kW; x += 50)
        foam.quadTo(QPointF(x + 25, 396), QPointF(x + 50, 404));
    p.setPen(QPen(QColor(255, 255, 255, 200), 5));
    // The foam is an open line; with a brush set, drawPath would close it and fill the area.
    p.setBrush(Qt::NoBrush);
    p.drawPath(foam);
    // Palm tree on the left.
    QPainterPath trunk;
    trunk.moveTo(95, 520);
    trunk.cubicTo(90, 420, 110, 330, 150, 250);
    trunk.lineTo(162, 256);
    trunk.cubicTo(126, 335, 112, 420, 120, 520);
    trunk.closeSubpath();
    FlatShape(p, trunk, QColor(140, 95, 50), QColor(80, 50, 20), 2);
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(155, 252);
        // The six leaves point from -160 to 65 degrees in steps of 45. Each is drawn along the x
        // axis from the top of the trunk, and they come after it to hide its cut end.
        p.rotate(-160 + i * 45);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.quadTo(60, -38, 125, 12);
        leaf.quadTo(62, 14, 0, 0);
        FlatShape(p, leaf, QColor(40, 150, 60), QColor(20, 90, 35), 2);
        p.restore();
    }
    // Umbrella and towel on the right.
    p.setPen(QPen(QColor(90, 90, 90), 5));
    p.drawLine(QPointF(640, 330), QPointF(660, 520));
    QPainterPath shade;
    shade.moveTo(540, 360);
    shade.quadTo(630, 250, 740, 310);
    shade.closeSubpath();
    FlatShape(p, shade, QColor(230, 70, 70), QColor(140, 30, 30), 2);
    p.save();
    // The stripes are plain thick lines longer than the umbrella; the clip cuts them to its shape.
    // The restore after them must stay, or the towel, which lies outside the shade, would not
    // appear at all.
    p.setClipPath(shade);
    p.setPen(QPen(Qt::white, 18));
    p.drawLine(QPointF(600, 250), QPointF(610, 380));
    p.drawLine(QPointF(680, 250), QPointF(680, 380));
    p.restore();
    p.save();
    p.translate(560, 470);
    p.rotate(-8);
    p.fillRect(QRectF(0, 0, 140, 50), QColor(60, 130, 220));
    p.fillRect(QRectF(0, 18, 140, 14), QColor(250, 250, 250));
    p.restore();
    return img;
}

QImage Clouds()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, kW, kH), QColor(70, 140, 215), QColor(190, 225, 250));
    // Centre and size of each cloud. They are painted in this order, so where two touch, the later
    // one lies on top.
    const struct {
        double x, y, s;
    } clouds[] = {{120, 140, 45}, {400, 110, 60}, {660, 170, 50}, {230, 330, 55}, {560, 380, 65}, {110, 500, 50}, {720, 520, 40}, {400, 540, 35}};
    for (const auto& c : clouds)
        Cloud(p, QPointF(c.x, c.y), c.s);
    return img;
}

QImage Stars()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    VerticalGradient(p, QRectF(0, 0, kW, kH), QColor(4, 8, 24), QColor(25, 55, 95));
    StarField(p, QRectF(0, 0, kW, kH), 420, 99);
    // A generator of its own for the twinkling stars: a different number of small stars above does
    // not move these.
    QRandomGenerator rng(5);
    for (int i = 0; i < 14; ++i)
        Twinkle(p, QPointF(rng.bounded(kW), rng.bounded(kH)), 4 + rng.bounded(6));
    // Crescent moon.
    QPainterPath moon;
    moon.addEllipse(QPointF(120, 110), 46, 46);
    QPainterPath bite;
    bite.addEllipse(QPointF(140, 96), 42, 42);
    // The bite is cut out of the moon instead of being painted over in a sky colour, so gradient
    // and stars remain visible inside the crescent. At its widest it measures about 28 pixels.
    p.fillPath(moon.subtracted(bite), QColor(250, 240, 200));
    return img;
}

QImage Background()
{
    QImage img = Canvas(kW, kH, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius of 520 reaches almost to the lower corners, about 525 away, so the darkening
    // spreads over the whole picture.
    QRadialGradient g(400, 260, 520);
    g.setColorAt(0, kWindow.lighter(125));
    g.setColorAt(1, kWindow.darker(140));
    p.fillRect(img.rect(), g);
    // A faint pattern of the agency's sign.
    p.setOpacity(0.07);
    // Odd rows are shifted by 65, about half the column step of 135. Their last lens is centred at
    // x = 810 and shows only in part at the right edge.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            Magnifier(p, QPointF(70 + col * 135 + (row % 2) * 65, 60 + row * 125), 22, QColor(255, 255, 255), 40);
    p.setOpacity(1.0);
    return img;
}

QImage Fax(int frame)
{
    // Window colour around the machine, so the frames blend into the dialog.
    QImage img = Canvas(128, 128, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The sheet comes out of the top of the machine, further in each frame.
    const double top[3] = {34, 16, 3};
    // frame must be 0, 1 or 2, as it indexes the array unchecked. The machine's box starts at y =
    // 44 and is painted later, so 10, 28 and then 41 pixels of the sheet stand out above it.
    const QRectF sheet(38, top[frame], 50, 60);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    for (int i = 0; i <= frame; ++i)
        for (double y = sheet.top() + 6 + i * 0; y < sheet.top() + 8 + frame * 9; y += 6)
            p.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6 - (static_cast<int>(y) % 3) * 5, y));
    DrawEmoji(p, "📠", QRectF(8, 44, 112, 84));
    // Signal waves: the machine is receiving.
    p.setPen(QPen(QColor(120, 230, 120), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Frame 0 has one wave, frame 2 has three. Position and size change together, so the arcs
    // share the centre (102, 32) with radii of 10, 18 and 26.
    for (int i = 0; i <= frame; ++i)
        p.drawArc(QRectF(92 - i * 8, 22 - i * 8, 20 + i * 16, 20 + i * 16), -30 * 16, 90 * 16);
    return img;
}

QImage Mark(const QString& kind)
{
    QImage img = Canvas(64, 64, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Green with a tick is the default: "ok" is never tested, and any unknown or differently
    // capitalised kind looks like a right choice.
    QColor fill = QColor(40, 180, 70);
    if (kind == "falsch")
        fill = QColor(225, 45, 45);
    else if (kind == "richtig")
        fill = QColor(0, 200, 220);
    p.setPen(QPen(fill.darker(160), 3));
    p.setBrush(fill);
    p.drawEllipse(QPointF(32, 32), 28, 28);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (kind == "falsch") {
        p.drawLine(QPointF(21, 21), QPointF(43, 43));
        p.drawLine(QPointF(43, 21), QPointF(21, 43));
    } else if (kind == "richtig") {
        // An arrow pointing at the sought answer beside it.
        p.drawLine(QPointF(16, 32), QPointF(46, 32));
        p.drawPolyline(QPolygonF({QPointF(34, 20), QPointF(47, 32), QPointF(34, 44)}));
    } else {
        p.drawPolyline(QPolygonF({QPointF(18, 33), QPointF(28, 43), QPointF(46, 22)}));
    }
    return img;
}

QImage Dot()
{
    QImage img = Canvas(70, 70, kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed frame is faint, with an opacity of 60 out of 255, so the solid dot in the middle
    // stands out as the sign of an empty slot.
    p.drawRoundedRect(QRectF(6, 6, 58, 58), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 224, 241));
    p.drawEllipse(QPointF(35, 35), 9, 9);
    return img;
}

} // namespace art
