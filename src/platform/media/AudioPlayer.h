#pragma once
// The player behind TMediaPlayer, with Qt Multimedia: one WAV file at a time
// on the default audio output. Each member of the backend does what the
// member of the same name in platform/MediaPlayer.h promises; the comments
// below cover only the module's own members.
#include "platform/MediaBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAudioSink;
class QBuffer;
class QIODevice;
class QTimer;

class TAudioPlayer final : public QObject, public TMediaPlayerBackend, public MediaErrors {
    Q_OBJECT
public:
    explicit TAudioPlayer(QObject* parent = nullptr);
    ~TAudioPlayer() override;

    void SetFileName(const std::string& path) override;
    const std::string& FileName() const { return fileName_; }
    bool Open() override;
    bool Play() override;
    bool PlayAndWait(bool processUserInput = true) override;
    bool WaitUntilFinished(bool processUserInput = true) override;
    bool PrepareOutput() override;
    void Close() override;
    bool IsOpen() const override { return opened_; }
    bool IsPlaying() override;
    std::int64_t DurationMs() const override;
    std::chrono::steady_clock::time_point EndedAt() const override { return endedAt_; }

    // How many device outputs this player has opened so far. A row of short
    // sounds in one format shares one output.
    int OutputsOpened() const { return outputsOpened_; }

    int Error() const override { return error_; }
    std::string ErrorText() const override { return errorText_; }

    // The sound file's format and samples as the outputs take them (see
    // WavDecoder.h); false with a reason otherwise.
    static bool DecodeWav(const QByteArray& bytes, QAudioFormat& format, QByteArray& pcm,
                          std::string* reason = nullptr);
    // Converts sample data to another format (see PcmConverter.h).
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
    // A new kept-open output on the device; false, with nothing kept, when
    // it does not start.
    bool openKeptOutput(const QAudioDevice& device);
    // An output of its own that pulls the sound from a buffer.
    bool startBuffered(const QAudioDevice& device);
    bool openWithRevival(const std::function<bool()>& open);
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
    int outputsOpened_ = 0;
};
