#pragma once
// Several sounds laid out on one output stream: each sound's first sample
// sits at a frame fixed in advance, the space between sounds is silence in
// the stream itself. The pauses are therefore exact to the sample however
// busy the machine is, since the audio server plays the stream as one piece.
// The heard position of the stream (what the server has played, its own
// latency taken off) tells the windows when a sound is heard, so that the
// display can follow the sound rather than the hand-over.
//
// The stream itself is made by the media module (see MediaBackend.h), loaded
// when the first sounds are laid out.
#include "platform/MediaBackend.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class TSoundStream : public QObject, public MediaErrors {
    Q_OBJECT
public:
    explicit TSoundStream(QObject* parent = nullptr);
    ~TSoundStream() override;

    // Plays through backend instead of the media module's (a test's stream
    // that keeps the time of a clock of its own).
    void SetBackend(std::unique_ptr<TSoundStreamBackend> backend);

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
    bool IsRunning() const;

    int Count() const;
    int SampleRate() const;
    // First and one-past-last frame of sound i in the stream.
    qint64 OnsetFrame(int i) const;
    qint64 EndFrame(int i) const;
    qint64 TotalFrames() const;

    // The frame being heard now: what the server has played minus its
    // latency.
    qint64 HeardFrame();
    // Waits, processing events, until the given frame is heard; false when
    // the output stopped, vanished or stalled (Error()/ErrorText() say which).
    bool WaitUntilHeard(qint64 frame, bool processUserInput = true);
    // When the given frame is (or was) heard on the steady clock, from the
    // stream's position now.
    std::chrono::steady_clock::time_point HeardAt(qint64 frame);

    int Error() const;
    std::string ErrorText() const;

signals:
    // The output failed or stalled while it played and has been given up
    // (Error()/ErrorText() say why); nothing of it is heard any more.
    void Failed();

private:
    TSoundStreamBackend* backend();

    std::unique_ptr<TSoundStreamBackend> backend_;
    std::string moduleError_;
    bool failed_ = false;
};
