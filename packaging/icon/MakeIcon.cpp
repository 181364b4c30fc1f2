// Draws the program's icon at build time, for the menu entries of the
// installer and the Debian package: PNG files in the layout of the hicolor
// icon theme (<folder>/hicolor/<n>x<n>/apps/quorvel.png), so no binary
// picture needs to live in the source tree.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>

namespace {
// Drawn on a 256-unit square and scaled to each size.
constexpr int kDesign = 256;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
const QColor kBlue(31, 73, 116);
const QColor kDeepBlue(14, 34, 58);
const QColor kCream(250, 244, 225);
const QColor kLamp(255, 224, 150);

void drawIcon(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kDesign);
    sky.setColorAt(0.0, kBlue.lighter(130));
    sky.setColorAt(1.0, kDeepBlue);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    p.fillPath(tile, sky);
    p.setPen(QPen(kDeepBlue, 4));
    p.drawPath(tile);

    // The agency's initial.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(190);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kCream);
    p.drawText(QRectF(14, 0, 200, 230), Qt::AlignCenter, QStringLiteral("Q"));

    // The detective's magnifier over it.
    p.setPen(QPen(QColor(90, 58, 30), 26, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(226, 226), QPointF(184, 184));
    p.setPen(QPen(kLamp, 14));
    p.setBrush(QColor(190, 220, 255, 90));
    p.drawEllipse(QPointF(156, 156), 44, 44);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : kSizes) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.scale(double(size) / kDesign, double(size) / kDesign);
            drawIcon(p);
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/quorvel.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the icon of %d pixels below %s\n", size, argv[1]);
            return 1;
        }
    }
    return 0;
}
