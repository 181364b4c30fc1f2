#pragma once
// The invisible media device of the windows: plays one WAV file at a time on
// the default audio output. Open loads and checks the file and the device,
// Play starts it, PlayAndWait returns when the sound has really ended, Close
// stops it at once. Every failure leaves an error number and a German text
// that reads well after "weil" and on its own; nothing ever throws or hangs,
// so a machine without sound only loses the sound.
//
// The playing itself is done by the media module (see MediaBackend.h),
// loaded when the first file is opened, so that making a window with a
// player costs nothing at start.
#include "platform/MediaBackend.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <string>

class TMediaPlayer : public QObject, public MediaErrors {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // Plays through backend instead of the media module's (a test's player
    // that keeps the time of a clock of its own).
    void SetBackend(std::unique_ptr<TMediaPlayerBackend> backend);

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

    bool IsOpen() const;
    bool IsPlaying();
    // Length of the open file's sound in milliseconds.
    qint64 DurationMs() const;
    // When the sound last waited for ended: by the clock for a short sound,
    // which is known to start the moment it is handed over; otherwise when
    // its end was seen.
    std::chrono::steady_clock::time_point EndedAt() const;

    int Error() const;
    std::string ErrorText() const;

private:
    // The backend, made on first need; nullptr when the module is missing,
    // with moduleError_ saying why.
    TMediaPlayerBackend* backend();

    std::string fileName_;
    std::unique_ptr<TMediaPlayerBackend> backend_;
    std::string moduleError_;
};
