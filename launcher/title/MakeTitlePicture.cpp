// Draws the launcher's title picture (500 x 203, a 24-bit bitmap) at build
// time, so no binary picture needs to live in the source tree.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kWidth = 500;
constexpr int kHeight = 203;
const QColor kBackground(31, 73, 116);
const QColor kDeepBackground(14, 34, 58);
const QColor kLamp(255, 224, 150);

void drawBackground(QPainter& p)
{
    // Both ends share x = 0, so the colour changes only from top to bottom.
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, kBackground.lighter(125));
    sky.setColorAt(1.0, kDeepBackground);
    p.fillRect(0, 0, kWidth, kHeight, sky);

    // The lamp's cone falling on the agency's door.
    QRadialGradient glow(95, 20, 170);
    // The colour stays the same while alpha falls from 120 to 0, so the light fades into the sky.
    // Beyond the radius of 170 the last stop continues, fully transparent, which lets the fill
    // cover the whole picture.
    glow.setColorAt(0.0, QColor(255, 230, 170, 120));
    glow.setColorAt(1.0, QColor(255, 230, 170, 0));
    p.fillRect(0, 0, kWidth, kHeight, glow);
}

void drawDoor(QPainter& p)
{
    // Pane, panel and knob are placed relative to this frame: the pane, for instance, starts at
    // (40 + 16, 38 + 14) = (56, 52) and is 104 - 32 = 72 wide. Moving the frame moves them along,
    // but not the lamp and its glow, which have fixed positions.
    QRect frame(40, 38, 104, 150);
    p.setPen(QPen(QColor(60, 38, 20), 4));
    p.setBrush(QColor(120, 78, 42));
    p.drawRect(frame);
    // The frosted pane with the agency's initial.
    QRect pane(frame.left() + 16, frame.top() + 14, frame.width() - 32, 56);
    p.setPen(QPen(QColor(60, 38, 20), 2));
    p.setBrush(QColor(236, 226, 196));
    p.drawRect(pane);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    p.drawText(pane, Qt::AlignCenter, QStringLiteral("Q"));
    // Panels and knob.
    p.setBrush(Qt::NoBrush);
    // Without the empty brush set above, the panel would be filled with the pane's cream.
    p.setPen(QPen(QColor(80, 52, 28), 2));
    p.drawRect(frame.left() + 16, frame.top() + 84, frame.width() - 32, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 180, 70));
    // QRect::right() is left + width - 1, here 143, so the knob's centre is (129, 130).
    p.drawEllipse(QPoint(frame.right() - 14, frame.top() + 92), 6, 6);
    // Lamp above the door.
    p.setBrush(kLamp);
    // x = 92 is the middle of the door, 40 + 104 / 2; the lamp ends at y = 31, above the frame's
    // top at 38.
    p.drawEllipse(QPoint(92, 22), 9, 9);
}

void drawMagnifier(QPainter& p)
{
    // Stays on for the painter from here. The magnifier is drawn last, so the door's shapes keep
    // their unsmoothed edges.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 25), 10, Qt::SolidLine, Qt::RoundCap));
    // The handle comes before the lens: its inner end is about 25.5 from the lens centre, under
    // the rim, which spans 21.5 to 26.5.
    p.drawLine(QPointF(488, 190), QPointF(463, 165));
    p.setPen(QPen(QColor(200, 200, 210), 5));
    p.setBrush(QColor(190, 220, 255, 70));
    p.drawEllipse(QPointF(446, 146), 24, 24);
}

void drawTitle(QPainter& p)
{
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(72);
    title.setBold(true);
    p.setFont(title);
    QRect titleRect(160, 30, 320, 90);
    // The translucent shadow is drawn first, 3 pixels right and down, so that the bright title
    // lies over it.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(titleRect.translated(3, 3), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvel"));
    p.setPen(QColor(250, 244, 225));
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvel"));

    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(kLamp);
    // This box and the next end at x = 394, clear of the magnifier's rim, which begins near 419.
    p.drawText(QRect(164, 118, 230, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Ged\u00e4chtnistraining"));
    p.setPen(QColor(200, 214, 230));
    p.drawText(QRect(164, 142, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Detektei Tessarin"));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.bmp>\n", argv[0]);
        return 2;
    }
    // Lets the drawing run without a display; a platform already chosen is kept. It has to be set
    // before QGuiApplication is constructed, which loads the platform plugin.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    // The pixels start uninitialised, so drawBackground must run first: its opaque sky covers the
    // whole picture.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        drawBackground(p);
        drawDoor(p);
        drawTitle(p);
        drawMagnifier(p);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
