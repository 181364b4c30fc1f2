#pragma once
// The stream behind TSoundStream, with Qt Multimedia: several sounds laid
// out on one output, the silence between them part of the stream. Each
// member does what the member of the same name in platform/SoundStream.h
// promises; the comments below cover only the module's own members.
#include "platform/MediaBackend.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAudioDevice;
class QAudioSink;
class QIODevice;
class QTimer;

class TAudioStream : public QObject, public MediaErrors {
    Q_OBJECT
public:
    explicit TAudioStream(QObject* parent = nullptr);
    ~TAudioStream() override;

    bool LoadSequence(const std::vector<std::string>& files, int gapMs);
    bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs, int tailMs);
    bool Start();
    void Suspend();
    void Resume();
    void Stop();
    bool IsRunning() const { return sink_ != nullptr; }
    int Count() const { return static_cast<int>(onsets_.size()); }
    int SampleRate() const { return format_.sampleRate(); }
    qint64 OnsetFrame(int i) const { return onsets_[static_cast<std::size_t>(i)]; }
    qint64 EndFrame(int i) const { return ends_[static_cast<std::size_t>(i)]; }
    qint64 TotalFrames() const { return totalFrames_; }
    qint64 HeardFrame();
    bool WaitUntilHeard(qint64 frame, bool processUserInput = true);
    std::chrono::steady_clock::time_point HeardAt(qint64 frame);

    // The format the output plays, and the whole stream as it is handed to
    // it (for tests).
    const QAudioFormat& Format() const { return format_; }
    QByteArray Render() const;

    int Error() const { return error_; }
    std::string ErrorText() const { return errorText_; }
    // Called (from the event loop, never inside a call of ours) when the
    // output fails or stalls while it plays; it has been given up by then.
    void SetFailureHandler(std::function<void()> handler) { onFailure_ = std::move(handler); }

private:
    struct Piece {
        QByteArray pcm; // in format_
        qint64 onset = 0;
    };
    bool decodeAll(const std::vector<std::string>& files, std::vector<QByteArray>& pcms);
    void setError(int code, const std::string& text);
    bool openSink(const QAudioDevice& device);
    void feed();
    void watch(qint64 taken);
    void fail(int code, const std::string& text);
    QByteArray renderRange(qint64 from, qint64 to) const;
    void release();

    QAudioFormat format_;
    std::vector<Piece> pieces_;
    std::vector<qint64> onsets_, ends_;
    qint64 totalFrames_ = 0;
    qint64 writtenFrames_ = 0;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* input_ = nullptr; // owned by sink_
    QTimer* feeder_ = nullptr;
    bool suspended_ = false;
    bool waiting_ = false;
    bool engineLost_ = false;
    // Frames the server has taken (handed over and asked for) when last
    // seen, and for how long that has not changed.
    qint64 lastTaken_ = -1;
    QElapsedTimer still_;
    std::function<void()> onFailure_;
    int error_ = NoError;
    std::string errorText_;
};
