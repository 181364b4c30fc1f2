#include "widgets/MediaPictures.h"

#include "core/Paths.h"

#include <QByteArray>
#include <QImage>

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
    QImage image = QImage::fromData(QByteArray::fromStdString(bytes));
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}
