#pragma once
// Several sounds laid out on one output stream: each sound's first sample
// sits at a frame fixed in advance, the space between sounds is silence in
// the stream itself. The pauses are therefore exact to the sample however
// busy the machine is, since the audio server plays the stream as one piece.
// The heard position of the stream (what the server has played, its own
// latency taken off) tells the windows when a sound is heard, so that the
// display can follow the sound rather than the hand-over.
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

class TAudioStream : public QObject {
    Q_OBJECT
public:
    // Error numbers, the same as TAudioPlayer's where they mean the same.
    enum ErrorCode : int {
        NoError = 0,
        ErrFileNotFound = 1,
        ErrBadFile = 2,
        ErrNoDevice = 3,
        ErrDeviceOpen = 4,
        ErrStalled = 7,
    };

    explicit TAudioStream(QObject* parent = nullptr);
    ~TAudioStream() override;

    // Lays the files out one after the other with exactly gapMs of silence
    // after each sound (also after the last one). Stops what was playing.
    bool LoadSequence(const std::vector<std::string>& files, int gapMs);
    // Lays the files out at fixed onsets: the first firstOnsetMs from the
    // start of the stream, each next one periodMs later; a sound longer than
    // maxSoundMs is cut there. The stream ends tailMs after the last onset.
    bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs, int tailMs);

    // Opens the output and starts the stream from its first frame.
    bool Start();
    // Holds the stream where it is and lets it go on; the sounds keep their
    // spacing, the hold only adds a pause.
    void Suspend();
    void Resume();
    // Stops at once and releases the output.
    void Stop();
    bool IsRunning() const { return sink_ != nullptr; }

    int Count() const { return static_cast<int>(onsets_.size()); }
    int SampleRate() const { return format_.sampleRate(); }
    const QAudioFormat& Format() const { return format_; }
    // First and one-past-last frame of sound i in the stream.
    qint64 OnsetFrame(int i) const { return onsets_[static_cast<std::size_t>(i)]; }
    qint64 EndFrame(int i) const { return ends_[static_cast<std::size_t>(i)]; }
    qint64 TotalFrames() const { return totalFrames_; }
    // The whole stream as it is handed to the output (for tests).
    QByteArray Render() const;

    // The frame being heard now: what the server has played minus its
    // latency.
    qint64 HeardFrame();
    // Waits, processing events, until the given frame is heard; false when
    // the output stopped, vanished or stalled (Error()/ErrorText() say which).
    bool WaitUntilHeard(qint64 frame, bool processUserInput = true);
    // When the given frame is (or was) heard on the steady clock, from the
    // stream's position now.
    std::chrono::steady_clock::time_point HeardAt(qint64 frame);

    int Error() const { return error_; }
    std::string ErrorText() const { return errorText_; }

private:
    struct Piece {
        QByteArray pcm; // in format_
        qint64 onset = 0;
    };
    bool decodeAll(const std::vector<std::string>& files, std::vector<QByteArray>& pcms);
    void setError(int code, const std::string& text);
    void feed();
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
    int error_ = NoError;
    std::string errorText_;
};
