#pragma once
// The stream behind TSoundStream, with Qt Multimedia: several sounds laid
// out on one output, the silence between them part of the stream. Each
// member of the backend does what the member of the same name in
// platform/SoundStream.h promises; the comments below cover only the
// module's own members.
#include "platform/MediaBackend.h"
#include "platform/media/FrameWait.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAudioDevice;
class QAudioSink;
class QIODevice;
class QTimer;

class TAudioStream final : public QObject, public TSoundStreamBackend, public MediaErrors {
    Q_OBJECT
public:
    explicit TAudioStream(QObject* parent = nullptr);
    ~TAudioStream() override;

    bool LoadSequence(const std::vector<std::string>& files, int gapMs) override;
    bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                   int tailMs) override;
    bool Start() override;
    void Suspend() override;
    void Resume() override;
    void Stop() override;
    bool IsRunning() const override { return sink_ != nullptr; }
    int Count() const override { return static_cast<int>(onsets_.size()); }
    int SampleRate() const override { return format_.sampleRate(); }
    std::int64_t OnsetFrame(int i) const override { return onsets_[static_cast<std::size_t>(i)]; }
    std::int64_t EndFrame(int i) const override { return ends_[static_cast<std::size_t>(i)]; }
    std::int64_t TotalFrames() const override { return totalFrames_; }
    std::int64_t HeardFrame() override;
    bool WaitUntilHeard(std::int64_t frame, bool processUserInput = true) override;
    std::chrono::steady_clock::time_point HeardAt(std::int64_t frame) override;

    // The format the output plays, and the whole stream as it is handed to
    // it (for tests).
    const QAudioFormat& Format() const { return format_; }
    QByteArray Render() const;

    int Error() const override { return error_; }
    std::string ErrorText() const override { return errorText_; }
    // Called (from the event loop, never inside a call of ours) when the
    // output fails or stalls while it plays; it has been given up by then.
    void SetFailureHandler(std::function<void()> handler) override { onFailure_ = std::move(handler); }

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
    TSteppedPosition steps_; // the heard position between the device's steps (Windows)
    std::function<void()> onFailure_;
    int error_ = NoError;
    std::string errorText_;
};
