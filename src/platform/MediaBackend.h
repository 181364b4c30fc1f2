#pragma once
// What the windows' sound devices ask of the code that really plays sound.
// That code lives in a module of its own (libquorvel_media), loaded the first
// time a sound is wanted: Qt Multimedia brings the audio server's client and
// its codecs, some twenty libraries the start of the program would otherwise
// have to load before the title screen. The module's player and stream
// (media/AudioPlayer.h, media/AudioStream.h) implement these interfaces;
// the front-ends TMediaPlayer and TSoundStream load the module and pass the
// calls on. Nothing here may name a Qt Multimedia type.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QObject;

// The error numbers of the player and the stream, the front-ends and the
// module's own classes alike; 0 means no error.
struct MediaErrors {
    enum ErrorCode : int {
        NoError = 0,
        ErrFileNotFound = 1,
        ErrBadFile = 2,
        ErrNoDevice = 3,
        ErrDeviceOpen = 4,
        ErrNotOpen = 5, // the player: nothing opened
        ErrBusy = 6,    // the player: a wait is under way
        ErrStalled = 7, // the stream: the output stands still
    };
};

class TMediaPlayerBackend {
public:
    virtual ~TMediaPlayerBackend() = default;
    virtual void SetFileName(const std::string& path) = 0;
    virtual bool Open() = 0;
    virtual bool Play() = 0;
    virtual bool PlayAndWait(bool processUserInput) = 0;
    virtual bool WaitUntilFinished(bool processUserInput) = 0;
    virtual bool PrepareOutput() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsPlaying() = 0;
    virtual std::int64_t DurationMs() const = 0;
    virtual std::chrono::steady_clock::time_point EndedAt() const = 0;
    virtual int Error() const = 0;
    virtual std::string ErrorText() const = 0;
};

class TSoundStreamBackend {
public:
    virtual ~TSoundStreamBackend() = default;
    virtual bool LoadSequence(const std::vector<std::string>& files, int gapMs) = 0;
    virtual bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                           int tailMs) = 0;
    virtual bool Start() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual int Count() const = 0;
    virtual int SampleRate() const = 0;
    virtual std::int64_t OnsetFrame(int i) const = 0;
    virtual std::int64_t EndFrame(int i) const = 0;
    virtual std::int64_t TotalFrames() const = 0;
    virtual std::int64_t HeardFrame() = 0;
    virtual bool WaitUntilHeard(std::int64_t frame, bool processUserInput) = 0;
    virtual std::chrono::steady_clock::time_point HeardAt(std::int64_t frame) = 0;
    virtual int Error() const = 0;
    virtual std::string ErrorText() const = 0;
    virtual void SetFailureHandler(std::function<void()> handler) = 0;
};

// The module's one entry point, looked up by name.
struct TMediaModule {
    TMediaPlayerBackend* (*makePlayer)();
    TSoundStreamBackend* (*makeStream)();
};
#define QUORVEL_MEDIA_MODULE_ENTRY "quorvel_media_module"
using TMediaModuleEntry = const TMediaModule* (*)();
