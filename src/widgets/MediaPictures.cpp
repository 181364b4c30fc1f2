#include "widgets/MediaPictures.h"

#include "core/Paths.h"

#include <QByteArrayView>
#include <QImage>

#include <future>
#include <map>
#include <mutex>
#include <utility>

namespace {
QImage readMediaImage(const std::string& dir, const std::string& name)
{
    std::string path = FindFileNoCase(dir, name);
    if (!FileExists(path))
        return {};
    // Read through the file layer: a pipe or a device in a picture's place
    // must neither hang the window nor be read for ever.
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    // Decoded from the bytes where they lie: the title screen's picture is
    // read before its first paint, and every copy of it is some 1.5 MB of
    // memory touched for the first time.
    return QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

struct Preloads {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, std::future<QImage>> pending;
};

Preloads& preloads()
{
    static Preloads p;
    return p;
}
} // namespace

void PreloadMediaPicture(const std::string& dir, const std::string& name)
{
    Preloads& p = preloads();
    std::lock_guard<std::mutex> hold(p.lock);
    auto key = std::make_pair(dir, name);
    if (p.pending.count(key))
        return;
    p.pending.emplace(std::move(key), std::async(std::launch::async, readMediaImage, dir, name));
}

QPixmap LoadMediaPicture(const std::string& dir, const std::string& name)
{
    std::future<QImage> preloaded;
    {
        Preloads& p = preloads();
        std::lock_guard<std::mutex> hold(p.lock);
        auto it = p.pending.find({dir, name});
        if (it != p.pending.end()) {
            preloaded = std::move(it->second);
            p.pending.erase(it);
        }
    }
    QImage image = preloaded.valid() ? preloaded.get() : readMediaImage(dir, name);
    if (image.isNull())
        return {};
    // The pixmap takes the image over instead of copying it.
    return QPixmap::fromImage(std::move(image));
}
