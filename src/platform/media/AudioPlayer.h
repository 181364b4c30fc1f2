#pragma once
// The invisible media device of the windows: plays one WAV file at a time on
// the default audio output. Open loads and checks the file and the device,
// Play starts it, PlayAndWait returns when the sound has really ended, Close
// stops it at once. Every failure leaves an error number and a German text
// that reads well after "weil" and on its own; nothing ever throws or hangs,
// so a machine without sound only loses the sound.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <memory>
#include <string>

class QAudioSink;
class QBuffer;
class QIODevice;
class QTimer;

class TAudioPlayer : public QObject {
    Q_OBJECT
public:
    // Error numbers; 0 means no error.
    enum ErrorCode : int {
        NoError = 0,
        ErrFileNotFound = 1,
        ErrBadFile = 2,
        ErrNoDevice = 3,
        ErrDeviceOpen = 4,
        ErrNotOpen = 5,
        ErrBusy = 6,
    };

    explicit TAudioPlayer(QObject* parent = nullptr);
    ~TAudioPlayer() override;

    // The file to open; found without regard to the case of its name.
    void SetFileName(const std::string& path);
    const std::string& FileName() const { return fileName_; }

    // Closes what was open, reads and decodes the file and looks for an
    // output device. False with Error()/ErrorText() set on failure.
    bool Open();
    // Starts the open file from its beginning without waiting.
    bool Play();
    // Starts the open file and returns once it has been heard to its end.
    // Pending events are processed meanwhile so the window stays painted;
    // with processUserInput false, keys and clicks stay queued until after.
    bool PlayAndWait(bool processUserInput = true);
    // Waits for the sound started by Play to end (same event handling);
    // false when the device never reported the end.
    bool WaitUntilFinished(bool processUserInput = true);
    // Opens the output for the open file ahead of its Play, so that the
    // sound starts the moment it is asked for; the output stays ready until
    // the next Close.
    bool PrepareOutput();
    // Stops any sound at once and releases the device; a waiting
    // PlayAndWait returns. Closing a closed device is fine.
    void Close();

    bool IsOpen() const { return opened_; }
    bool IsPlaying();
    // Length of the open file's sound in milliseconds.
    qint64 DurationMs() const;
    // When the sound last waited for ended: by the clock for a short sound,
    // which is known to start the moment it is handed over; otherwise when
    // its end was seen.
    std::chrono::steady_clock::time_point EndedAt() const { return endedAt_; }

    int Error() const { return error_; }
    std::string ErrorText() const { return errorText_; }

    // The sound file's format and samples as the outputs take them (see
    // WavDecoder.h); false with a reason otherwise.
    static bool DecodeWav(const QByteArray& bytes, QAudioFormat& format, QByteArray& pcm,
                          std::string* reason = nullptr);
    // Converts sample data to another format (channels mixed or copied,
    // rate changed by linear interpolation).
    static QByteArray ConvertPcm(const QByteArray& pcm, const QAudioFormat& from, const QAudioFormat& to);

private:
    void setError(int code, const std::string& text);
    void clearError();
    void releaseSink();
    // Keeps a kept-open output that has played its sound to the end for the
    // next sound; releases anything else.
    void parkOrReleaseSink();
    bool prepareOutput();
    qint64 bufferedMs() const;
    bool startKeptOpen(const QAudioDevice& device);
    // The kept-open output takes this sound as it is (same device and
    // format, nothing playing); reusable when it also still runs.
    bool keptOpenFits(const QAudioDevice& device);
    bool keptOpenReusable(const QAudioDevice& device);
    void noteEnd();

    std::string fileName_;
    QByteArray pcm_;
    QAudioFormat format_;
    bool opened_ = false;
    int error_ = NoError;
    std::string errorText_;

    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
    // Short sounds are written whole into an output that stays open from one
    // sound to the next: opening a device stream costs tens of milliseconds,
    // which would stretch the pause between two spoken digits.
    QIODevice* keptOpenInput_ = nullptr; // owned by sink_; set while sink_ is kept open
    QByteArray keptOpenDeviceId_;
    qint64 keptOpenSoundUs_ = 0; // length of the sound it plays, 0 when parked
    QTimer* keptOpenExpiry_ = nullptr;
    QElapsedTimer started_;
    qint64 endsAtMs_ = -1; // on started_'s clock, once the last data is handed over
    std::chrono::steady_clock::time_point endedAt_;
    bool waiting_ = false;
    bool stopWaiting_ = false;
};
