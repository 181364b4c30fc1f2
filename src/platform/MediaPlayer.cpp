/*
 * Passes each player call on to a backend object, taken from the media module by the first call
 * that opens, plays, waits or prepares the output, or put in beforehand through SetBackend. Close
 * and the queries use only a backend that already exists, so asking for the state never loads the
 * module. The file name is kept here as well, because it may be set before there is a backend to
 * receive it.
 */
#include "platform/MediaPlayer.h"

#include "platform/MediaBackend.h"
#include "platform/MediaModuleLoader.h"

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetBackend(std::unique_ptr<TMediaPlayerBackend> backend)
{
    backend_ = std::move(backend);
    if (backend_)
        backend_->SetFileName(fileName_);
}

TMediaPlayerBackend* TMediaPlayer::backend()
{
    // A failed load fills moduleError_, and that text keeps later calls from asking for the module
    // again.
    if (!backend_ && moduleError_.empty()) {
        if (const TMediaModule* module = MediaModule(&moduleError_)) {
            backend_.reset(module->makePlayer());
            backend_->SetFileName(fileName_);
        }
    }
    return backend_.get();
}

void TMediaPlayer::SetFileName(const std::string& path)
{
    fileName_ = path;
    if (backend_)
        backend_->SetFileName(path);
}

bool TMediaPlayer::Open()
{
    TMediaPlayerBackend* b = backend();
    return b != nullptr && b->Open();
}

bool TMediaPlayer::Play()
{
    TMediaPlayerBackend* b = backend();
    return b != nullptr && b->Play();
}

bool TMediaPlayer::PlayAndWait(bool processUserInput)
{
    TMediaPlayerBackend* b = backend();
    return b != nullptr && b->PlayAndWait(processUserInput);
}

bool TMediaPlayer::WaitUntilFinished(bool processUserInput)
{
    TMediaPlayerBackend* b = backend();
    return b != nullptr && b->WaitUntilFinished(processUserInput);
}

bool TMediaPlayer::PrepareOutput()
{
    TMediaPlayerBackend* b = backend();
    return b != nullptr && b->PrepareOutput();
}

void TMediaPlayer::Close()
{
    // Nothing to close before anything was opened: no need to load the
    // module for that.
    if (backend_)
        backend_->Close();
}

bool TMediaPlayer::IsOpen() const
{
    return backend_ && backend_->IsOpen();
}

bool TMediaPlayer::IsPlaying()
{
    return backend_ && backend_->IsPlaying();
}

qint64 TMediaPlayer::DurationMs() const
{
    return backend_ ? backend_->DurationMs() : 0;
}

std::chrono::steady_clock::time_point TMediaPlayer::EndedAt() const
{
    // Without a backend this is the clock's epoch, not the present moment.
    return backend_ ? backend_->EndedAt() : std::chrono::steady_clock::time_point{};
}

int TMediaPlayer::Error() const
{
    if (backend_)
        return backend_->Error();
    // Without a backend the one failure known here is the module's: ErrNoDevice after a failed
    // load, NoError before any load was tried.
    return moduleError_.empty() ? NoError : ErrNoDevice;
}

std::string TMediaPlayer::ErrorText() const
{
    return backend_ ? backend_->ErrorText() : moduleError_;
}
