#include "platform/MediaPlayer.h"

#include "platform/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

const TMediaModule* MediaModule(std::string* reason)
{
    static const TMediaModule* module = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Beside the program, where the installation and the build put it;
        // the build's tests and benchmarks live in folders of their own
        // beside the build's program folder "bin".
        const QString name = QStringLiteral(QUORVEL_MEDIA_MODULE_FILE);
        const QDir programDir(QCoreApplication::applicationDirPath());
        QString path = programDir.filePath(name);
        if (!QFileInfo::exists(path)) {
            const QString sibling = programDir.filePath(QStringLiteral("../bin/") + name);
            if (QFileInfo::exists(sibling))
                path = QDir::cleanPath(sibling);
        }
        QLibrary library(path);
        if (!library.load()) {
            failure = "die Tonausgabe (" + name.toStdString() +
                      ") nicht geladen werden konnte: " + library.errorString().toStdString();
        } else if (auto entry = reinterpret_cast<TMediaModuleEntry>(library.resolve(QUORVEL_MEDIA_MODULE_ENTRY))) {
            module = entry();
        }
        if (module == nullptr && failure.empty())
            failure = "die Tonausgabe (" + name.toStdString() + ") unvollständig ist";
        // The module stays loaded for the life of the process: its objects
        // may live until the very end.
    }
    if (module == nullptr && reason != nullptr)
        *reason = failure;
    return module;
}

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
    return backend_ ? backend_->EndedAt() : std::chrono::steady_clock::time_point{};
}

int TMediaPlayer::Error() const
{
    if (backend_)
        return backend_->Error();
    return moduleError_.empty() ? NoError : ErrNoDevice;
}

std::string TMediaPlayer::ErrorText() const
{
    return backend_ ? backend_->ErrorText() : moduleError_;
}
