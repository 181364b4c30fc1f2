#include "widgets/Design.h"

#include "core/Paths.h"

#include <QImage>

#include <utility>

QColor ColorFromNumber(int n)
{
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

QFont DesignFont(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPixmap LoadMediaPicture(const std::string& dir, const std::string& name)
{
    std::string path = FindFileNoCase(dir, name);
    if (!FileExists(path))
        return {};
    // Read through the file layer: a pipe or a device in a picture's place
    // must neither hang the window nor be read for ever.
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    // Decoded from the bytes where they lie, and the pixmap takes the image
    // over: the title screen's picture is read before its first paint, and
    // every copy of it is some 1.5 MB of memory touched for the first time.
    QImage image = QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (image.isNull())
        return {};
    return QPixmap::fromImage(std::move(image));
}

QString ToQ(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string FromQ(const QString& s)
{
    return s.toStdString();
}

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "Comic Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "Helvetica"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "Cousine", "Courier"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    // DejaVu Sans gives "XXX" the width of the classic system font at 13 px.
    QFont::insertSubstitutions("System", {"DejaVu Sans", "Liberation Sans"});
}
