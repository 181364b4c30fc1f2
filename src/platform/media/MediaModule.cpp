// The media module's entry: hands the windows' devices players and streams
// that do the real work with Qt Multimedia.
#include "platform/MediaBackend.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStream.h"

#include <QtGlobal>

namespace {

TMediaPlayerBackend* makePlayer()
{
    return new TAudioPlayer;
}

TSoundStreamBackend* makeStream()
{
    return new TAudioStream;
}

const TMediaModule kModule{makePlayer, makeStream};

} // namespace

extern "C" Q_DECL_EXPORT const TMediaModule* quorvel_media_module()
{
    return &kModule;
}
