/*
 * Passes stream calls on to a backend, which backend() takes from the media module when sounds are
 * loaded or the stream is started, unless SetBackend has put one in. Either way the backend's
 * failure handler is tied to the Failed signal. The other calls never load the module: without a
 * backend the controls do nothing and positions and counts are 0.
 */
#include "platform/SoundStream.h"

#include "platform/MediaBackend.h"
#include "platform/MediaModuleLoader.h"

TSoundStream::TSoundStream(QObject* parent) : QObject(parent) {}

TSoundStream::~TSoundStream() = default;

void TSoundStream::SetBackend(std::unique_ptr<TSoundStreamBackend> backend)
{
    backend_ = std::move(backend);
    // Forgets an earlier failed load, so that after a null backend the module is asked for again.
    failed_ = false;
    if (backend_)
        backend_->SetFailureHandler([this] { emit Failed(); });
}

TSoundStreamBackend* TSoundStream::backend()
{
    // failed_ limits the object to one attempt; Error also reads it to tell a failed load from one
    // not yet tried.
    if (!backend_ && !failed_) {
        if (const TMediaModule* module = MediaModule(&moduleError_)) {
            backend_.reset(module->makeStream());
            // The handler may keep a bare this, since backend_ is a member and goes before the
            // QObject base that emits the signal.
            backend_->SetFailureHandler([this] { emit Failed(); });
        } else
            failed_ = true;
    }
    return backend_.get();
}

bool TSoundStream::LoadSequence(const std::vector<std::string>& files, int gapMs)
{
    TSoundStreamBackend* b = backend();
    return b != nullptr ? b->LoadSequence(files, gapMs) : false;
}

bool TSoundStream::LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                             int tailMs)
{
    TSoundStreamBackend* b = backend();
    return b != nullptr ? b->LoadTimed(files, firstOnsetMs, periodMs, maxSoundMs, tailMs) : false;
}

bool TSoundStream::Start()
{
    TSoundStreamBackend* b = backend();
    return b != nullptr ? b->Start() : false;
}

void TSoundStream::Suspend()
{
    if (backend_)
        backend_->Suspend();
}

void TSoundStream::Resume()
{
    if (backend_)
        backend_->Resume();
}

void TSoundStream::Stop()
{
    if (backend_)
        backend_->Stop();
}

bool TSoundStream::IsRunning() const
{
    return backend_ && backend_->IsRunning();
}

int TSoundStream::Count() const
{
    return backend_ ? backend_->Count() : 0;
}

int TSoundStream::SampleRate() const
{
    return backend_ ? backend_->SampleRate() : 0;
}

qint64 TSoundStream::OnsetFrame(int i) const
{
    return backend_ ? backend_->OnsetFrame(i) : 0;
}

qint64 TSoundStream::EndFrame(int i) const
{
    return backend_ ? backend_->EndFrame(i) : 0;
}

qint64 TSoundStream::TotalFrames() const
{
    return backend_ ? backend_->TotalFrames() : 0;
}

qint64 TSoundStream::HeardFrame()
{
    return backend_ ? backend_->HeardFrame() : 0;
}

bool TSoundStream::WaitUntilHeard(qint64 frame, bool processUserInput)
{
    // Without a backend no frame will ever be heard, so this returns false at once instead of
    // waiting.
    return backend_ ? backend_->WaitUntilHeard(frame, processUserInput) : false;
}

std::chrono::steady_clock::time_point TSoundStream::HeardAt(qint64 frame)
{
    // The fallback is the present, not the clock's epoch, so a delay reckoned from it comes out
    // near zero rather than far in the past.
    return backend_ ? backend_->HeardAt(frame) : std::chrono::steady_clock::now();
}

int TSoundStream::Error() const
{
    if (backend_)
        return backend_->Error();
    return failed_ ? ErrNoDevice : NoError;
}

std::string TSoundStream::ErrorText() const
{
    return backend_ ? backend_->ErrorText() : moduleError_;
}
