#include "widgets/MediaPictures.h"

#include "core/Paths.h"

#include <QByteArrayView>
#include <QImage>

#include <utility>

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
