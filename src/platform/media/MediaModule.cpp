// The media module's entry: hands the windows' devices players and streams
// that do the real work with Qt Multimedia.
#include "platform/MediaBackend.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioStream.h"

#include <QtGlobal>

namespace {

class PlayerBackend final : public TMediaPlayerBackend {
public:
    void SetFileName(const std::string& path) override { p_.SetFileName(path); }
    bool Open() override { return p_.Open(); }
    bool Play() override { return p_.Play(); }
    bool PlayAndWait(bool processUserInput) override { return p_.PlayAndWait(processUserInput); }
    bool WaitUntilFinished(bool processUserInput) override { return p_.WaitUntilFinished(processUserInput); }
    bool PrepareOutput() override { return p_.PrepareOutput(); }
    void Close() override { p_.Close(); }
    bool IsOpen() const override { return p_.IsOpen(); }
    bool IsPlaying() override { return p_.IsPlaying(); }
    std::int64_t DurationMs() const override { return p_.DurationMs(); }
    std::chrono::steady_clock::time_point EndedAt() const override { return p_.EndedAt(); }
    int Error() const override { return p_.Error(); }
    std::string ErrorText() const override { return p_.ErrorText(); }

private:
    TAudioPlayer p_;
};

class StreamBackend final : public TSoundStreamBackend {
public:
    bool LoadSequence(const std::vector<std::string>& files, int gapMs) override
    {
        return s_.LoadSequence(files, gapMs);
    }
    bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                   int tailMs) override
    {
        return s_.LoadTimed(files, firstOnsetMs, periodMs, maxSoundMs, tailMs);
    }
    bool Start() override { return s_.Start(); }
    void Suspend() override { s_.Suspend(); }
    void Resume() override { s_.Resume(); }
    void Stop() override { s_.Stop(); }
    bool IsRunning() const override { return s_.IsRunning(); }
    int Count() const override { return s_.Count(); }
    int SampleRate() const override { return s_.SampleRate(); }
    std::int64_t OnsetFrame(int i) const override { return s_.OnsetFrame(i); }
    std::int64_t EndFrame(int i) const override { return s_.EndFrame(i); }
    std::int64_t TotalFrames() const override { return s_.TotalFrames(); }
    std::int64_t HeardFrame() override { return s_.HeardFrame(); }
    bool WaitUntilHeard(std::int64_t frame, bool processUserInput) override
    {
        return s_.WaitUntilHeard(frame, processUserInput);
    }
    std::chrono::steady_clock::time_point HeardAt(std::int64_t frame) override { return s_.HeardAt(frame); }
    int Error() const override { return s_.Error(); }
    std::string ErrorText() const override { return s_.ErrorText(); }
    void SetFailureHandler(std::function<void()> handler) override { s_.SetFailureHandler(std::move(handler)); }

private:
    TAudioStream s_;
};

TMediaPlayerBackend* makePlayer()
{
    return new PlayerBackend;
}

TSoundStreamBackend* makeStream()
{
    return new StreamBackend;
}

const TMediaModule kModule{makePlayer, makeStream};

} // namespace

extern "C" Q_DECL_EXPORT const TMediaModule* quorvel_media_module()
{
    return &kModule;
}
