/*
 * Plays sound in simulated time: the backends open no device but work out from the WAV headers and
 * the shared clock when a sound starts, ends and is heard. Attach hands them to the window's
 * player and stream; both obey noDevice and add to played. Their waits run the clock through
 * AdvanceTo, so timer handlers run inside a wait and may close or stop the very sound waited for,
 * which is why the state is checked again afterwards. A stall freezes the stream's position and
 * queues its failure on the clock. The clock and the VirtualSound have to outlive the backends,
 * which reach them by reference.
 */
#pragma once
// Sound that keeps the time of a VirtualClock, for the span windows' player
// and stream (handed in with SetBackend). A sound lasts as long as its WAV
// file says; waiting for it lets the clock run, so the timers due meanwhile
// fire as they would while the real device plays. A test can take the
// output device away, or make the stream stand still as a silent audio
// server does; the stream then gives up its output as the real one does, a
// while after the sound stopped moving.
#include "platform/MediaPlayer.h"
#include "platform/SoundStream.h"
#include "span/ui/VirtualClock.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class VirtualSound {
public:
    // How long the stream stands still before it is given up.
    static constexpr int kStallNoticedMs = 400;
    // The stream counts its frames at this rate whatever a file's own rate is, since a file adds
    // only its length in ms.
    static constexpr int kRate = 22050;

    // A sound handed to the device: its file (without the folder) and when
    // it started and ended, in ms of the clock.
    struct Played {
        std::string name;
        double startMs = 0;
        // Planned when the sound starts. Player::Close moves it to an earlier time for a sound cut
        // off; the stream leaves its entries as planned.
        double endMs = 0;
    };

    explicit VirtualSound(VirtualClock& clock) : clock_(clock) {}

    // Gives the window's player (and stream) backends on this sound.
    void Attach(TMediaPlayer* player, TSoundStream* stream = nullptr)
    {
        player->SetBackend(std::make_unique<Player>(*this));
        if (stream) {
            auto backend = std::make_unique<Stream>(*this);
            // Taken before the move empties the unique_ptr. The stream owns the backend, so
            // stream_ is good only as long as the stream keeps it.
            stream_ = backend.get();
            stream->SetBackend(std::move(backend));
        }
    }

    // Without an output device, as on a machine without an audio server.
    bool noDevice = false;
    // Sounds the player played and the stream laid out, in order.
    std::vector<Played> played;

    // From now on the stream's heard position stands still.
    void StallStream()
    {
        if (stream_)
            stream_->StallNow();
    }

    // The sound's length in ms from the file's header; -1 when the file is
    // not a readable PCM WAV file.
    static int LengthMs(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reads a little-endian number, as RIFF stores it. The cast to uint8_t keeps a byte of
        // 0x80 or more from being sign-extended over the higher ones.
        auto u32 = [&](std::size_t at) {
            return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
                   std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
        };
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
            return -1;
        std::uint32_t byteRate = 0;
        // Walks the chunks behind the 12 bytes of the RIFF header; each has a 4 byte name and a 4
        // byte size in front of its body.
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::uint32_t size = u32(at + 4);
            if (bytes.compare(at, 4, "fmt ") == 0 && at + 16 <= bytes.size())
                byteRate = u32(at + 16);
            // The length comes from the size in the header, not from the bytes present: 22050
            // bytes at 44100 bytes per second give 500 ms. The product is taken in 64 bits because
            // size * 1000 exceeds 32 bits from about 4.3 MB on.
            if (bytes.compare(at, 4, "data") == 0 && byteRate > 0)
                return int(std::uint64_t(size) * 1000 / byteRate);
            // A chunk body of odd size is followed by a pad byte: a body of 5 bytes moves at on by
            // 14.
            at += 8 + size + (size & 1);
        }
        return -1;
    }

private:
    class Player : public TMediaPlayerBackend {
    public:
        explicit Player(VirtualSound& sound) : sound_(sound) {}
        void SetFileName(const std::string& path) override { path_ = path; }
        bool Open() override
        {
            // Comes first so that a sound still playing gets its cut-off end before the state of
            // the new file replaces the old.
            Close();
            error_ = NoErrorPair();
            if (!QFileInfo::exists(QString::fromStdString(path_)))
                return fail(MediaErrors::ErrFileNotFound, "die Datei " + path_ + " nicht gefunden wurde");
            lengthMs_ = LengthMs(path_);
            if (lengthMs_ < 0)
                return fail(MediaErrors::ErrBadFile, "die Datei keine abspielbare WAV-Datei ist");
            // Checked after the file, so a missing or unreadable file is reported as such even
            // without a device.
            if (sound_.noDevice)
                return fail(MediaErrors::ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
            open_ = true;
            return true;
        }
        bool Play() override
        {
            if (!open_)
                return fail(MediaErrors::ErrNotOpen, "keine Datei geöffnet ist");
            // The whole course of the sound is fixed here; nothing is queued on the clock, and
            // IsPlaying merely compares the time with endsAt_.
            startedAt_ = sound_.clock_.Now();
            endsAt_ = startedAt_ + std::chrono::milliseconds(lengthMs_);
            playing_ = true;
            const std::size_t slash = path_.find_last_of("/\\");
            sound_.played.push_back({path_.substr(slash == std::string::npos ? 0 : slash + 1),
                                     sound_.clock_.ElapsedMs(startedAt_), sound_.clock_.ElapsedMs(endsAt_)});
            return true;
        }
        bool PlayAndWait(bool processUserInput) override { return Play() && WaitUntilFinished(processUserInput); }
        bool WaitUntilFinished(bool) override
        {
            if (!playing_)
                return false;
            // Handlers of timers due before the end run in here and may call Close, which clears
            // playing_.
            sound_.clock_.AdvanceTo(endsAt_);
            // Closed meanwhile: cut off.
            if (!playing_)
                return false;
            playing_ = false;
            // The planned end, not Now(): a handler that waits itself may have carried the clock
            // past it.
            endedAt_ = endsAt_;
            return true;
        }
        bool PrepareOutput() override { return open_; }
        void Close() override
        {
            open_ = false;
            // The minimum keeps the end of a sound that was already over: one planned from 100 to
            // 400 ms ends at 250 when closed at 250, but stays at 400 when closed at 500.
            if (playing_ && !sound_.played.empty())
                sound_.played.back().endMs = std::min(sound_.played.back().endMs, sound_.clock_.ElapsedMs());
            playing_ = false;
        }
        bool IsOpen() const override { return open_; }
        bool IsPlaying() override { return playing_ && sound_.clock_.Now() < endsAt_; }
        std::int64_t DurationMs() const override { return lengthMs_; }
        std::chrono::steady_clock::time_point EndedAt() const override { return endedAt_; }
        int Error() const override { return error_.first; }
        std::string ErrorText() const override { return error_.second; }

    private:
        static std::pair<int, std::string> NoErrorPair() { return {MediaErrors::NoError, {}}; }
        // The texts are German subordinate clauses, since the windows' message sets them behind
        // "weil".
        bool fail(int code, const std::string& text)
        {
            error_ = {code, text};
            return false;
        }

        VirtualSound& sound_;
        std::string path_;
        int lengthMs_ = 0;
        bool open_ = false;
        bool playing_ = false;
        TStepClock::TimePoint startedAt_{}, endsAt_{}, endedAt_{};
        std::pair<int, std::string> error_ = NoErrorPair();
    };

    // Keeps no running position: HeardFrame derives it from the time since startedAt_, so
    // suspending, resuming and stalling work by holding, shifting or capping that value.
    class Stream : public TSoundStreamBackend {
    public:
        explicit Stream(VirtualSound& sound) : sound_(sound) {}
        bool LoadSequence(const std::vector<std::string>& files, int gapMs) override
        {
            Stop();
            onsets_.clear();
            ends_.clear();
            std::int64_t at = 0;
            for (const std::string& f : files) {
                const int ms = LengthMs(f);
                if (ms < 0)
                    return fail(MediaErrors::ErrBadFile, "die Datei keine abspielbare WAV-Datei ist");
                onsets_.push_back(at);
                at += Frames(ms);
                ends_.push_back(at);
                at += Frames(gapMs);
            }
            // The gap after the last sound counts too: two sounds of 100 ms with gaps of 50 ms
            // start at frames 0 and 3307, and the total is 6614.
            total_ = at;
            files_ = files;
            return true;
        }
        bool LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                       int tailMs) override
        {
            Stop();
            onsets_.clear();
            ends_.clear();
            for (std::size_t i = 0; i < files.size(); ++i) {
                const int ms = LengthMs(files[i]);
                if (ms < 0)
                    return fail(MediaErrors::ErrBadFile, "die Datei keine abspielbare WAV-Datei ist");
                // Onsets keep to the period however long the sounds are: with a first onset of 200
                // ms and a period of 800 ms the third starts at 1800 ms, frame 39690.
                const std::int64_t onset = Frames(firstOnsetMs + int(i) * periodMs);
                onsets_.push_back(onset);
                ends_.push_back(onset + Frames(std::min(ms, maxSoundMs)));
            }
            // The tail is counted from the last onset, not from the end of the last sound.
            total_ = onsets_.empty() ? 0 : onsets_.back() + Frames(tailMs);
            files_ = files;
            return true;
        }
        bool Start() override
        {
            if (sound_.noDevice)
                return fail(MediaErrors::ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
            // The running state and startedAt_ must be set before the loop, because HeardAt works
            // from them and gives just the present moment for a stream that is not running.
            running_ = true;
            suspended_ = false;
            stalledAt_ = -1;
            startedAt_ = sound_.clock_.Now();
            for (std::size_t i = 0; i < files_.size(); ++i) {
                const std::size_t slash = files_[i].find_last_of("/\\");
                sound_.played.push_back({files_[i].substr(slash == std::string::npos ? 0 : slash + 1),
                                         sound_.clock_.ElapsedMs(HeardAt(onsets_[i])),
                                         sound_.clock_.ElapsedMs(HeardAt(ends_[i]))});
            }
            return true;
        }
        void Suspend() override
        {
            if (!running_ || suspended_)
                return;
            // Read before suspended_ is set; afterwards HeardFrame would return the old
            // heldFrame_.
            heldFrame_ = HeardFrame();
            suspended_ = true;
        }
        void Resume() override
        {
            if (!running_ || !suspended_)
                return;
            // Held at frame 2205 (100 ms) and resumed at 500 ms, the stream counts as started at
            // 400 ms, so HeardFrame gives 2205 again.
            suspended_ = false;
            // The stream goes on from where it was held.
            startedAt_ = sound_.clock_.Now() - FramesToTime(heldFrame_);
        }
        void Stop() override { running_ = false; }
        bool IsRunning() const override { return running_; }
        int Count() const override { return int(onsets_.size()); }
        int SampleRate() const override { return kRate; }
        std::int64_t OnsetFrame(int i) const override { return i >= 0 && i < Count() ? onsets_[std::size_t(i)] : 0; }
        std::int64_t EndFrame(int i) const override { return i >= 0 && i < Count() ? ends_[std::size_t(i)] : 0; }
        std::int64_t TotalFrames() const override { return total_; }
        std::int64_t HeardFrame() override
        {
            // The position last worked out, as startedAt_ no longer tells how far a stopped stream
            // got.
            if (!running_)
                return lastHeard_;
            if (suspended_)
                return heldFrame_;
            const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(sound_.clock_.Now() - startedAt_);
            std::int64_t frame = since.count() * kRate / 1000000000;
            if (stalledAt_ >= 0)
                frame = std::min(frame, stalledAt_);
            lastHeard_ = std::min(frame, total_);
            return lastHeard_;
        }
        bool WaitUntilHeard(std::int64_t frame, bool) override
        {
            if (!running_) {
                // Keeps a reason already noted, such as ErrStalled from GiveUp, instead of
                // covering it with a general one.
                if (error_.first == MediaErrors::NoError)
                    fail(MediaErrors::ErrDeviceOpen, "das Audioausgabegerät nicht geöffnet ist");
                return false;
            }
            // HeardFrame never goes beyond total_, so a later frame would keep the loop from
            // ending.
            frame = std::min(frame, total_);
            waiting_ = true;
            // A stall may begin while the clock runs towards the frame; the next round then heads
            // for giveUpAt_, where GiveUp ends the loop. The stop condition halts the time at the
            // moment the stream stops. While suspended, the rounds go on until a handler resumes
            // or stops the stream.
            while (running_ && HeardFrame() < frame)
                sound_.clock_.AdvanceTo(stalledAt_ >= 0 ? giveUpAt_ : HeardAt(frame), [this] { return !running_; });
            waiting_ = false;
            // The failure is reported after the wait has returned, as a
            // posted event would be.
            if (failurePending_) {
                failurePending_ = false;
                sound_.clock_.CallAt(sound_.clock_.Now(), [this] { ReportFailure(); });
            }
            return running_;
        }
        void StallNow()
        {
            // A second stall does not put off the moment of giving up.
            if (!running_ || stalledAt_ >= 0)
                return;
            stalledAt_ = HeardFrame();
            giveUpAt_ = sound_.clock_.Now() + std::chrono::milliseconds(kStallNoticedMs);
            // The queued call holds a bare this, so the stream must still exist when the clock
            // gets there.
            sound_.clock_.CallAt(giveUpAt_, [this] { GiveUp(); });
        }
        std::chrono::steady_clock::time_point HeardAt(std::int64_t frame) override
        {
            const TStepClock::TimePoint now = sound_.clock_.Now();
            if (!running_)
                return now;
            return now + FramesToTime(frame - HeardFrame());
        }
        int Error() const override { return error_.first; }
        std::string ErrorText() const override { return error_.second; }
        void SetFailureHandler(std::function<void()> handler) override { onFailure_ = std::move(handler); }

    private:
        static std::int64_t Frames(int ms) { return std::int64_t(ms) * kRate / 1000; }
        // The moment a frame count takes, rounded up to the nanosecond, so
        // that at that moment the frame is heard.
        static std::chrono::nanoseconds FramesToTime(std::int64_t frames)
        {
            // One frame takes 45351.47 ns. Rounded up to 45352 it converts back to frame 1 in
            // HeardFrame; 45351 would give 0.
            return std::chrono::nanoseconds((frames * 1000000000 + kRate - 1) / kRate);
        }
        void GiveUp()
        {
            // The stream may have been stopped since the stall, or started again, which sets
            // stalledAt_ back to -1.
            if (!running_ || stalledAt_ < 0)
                return;
            // Set along with running_, since HeardFrame answers from lastHeard_ from here on.
            lastHeard_ = stalledAt_;
            running_ = false;
            fail(MediaErrors::ErrStalled, "das Audioausgabegerät nicht reagiert");
            // Inside WaitUntilHeard the report is left to that method, so the handler does not run
            // in the middle of the wait. The error is set already, so the handler can read it
            // either way.
            if (waiting_)
                failurePending_ = true;
            else
                ReportFailure();
        }
        void ReportFailure()
        {
            if (onFailure_)
                onFailure_();
        }
        bool fail(int code, const std::string& text)
        {
            error_ = {code, text};
            return false;
        }

        VirtualSound& sound_;
        std::vector<std::string> files_;
        std::vector<std::int64_t> onsets_, ends_;
        std::int64_t total_ = 0;
        bool running_ = false;
        bool suspended_ = false;
        bool waiting_ = false;
        bool failurePending_ = false;
        std::int64_t heldFrame_ = 0;
        std::int64_t lastHeard_ = 0;
        std::int64_t stalledAt_ = -1;
        TStepClock::TimePoint startedAt_{}, giveUpAt_{};
        std::pair<int, std::string> error_{MediaErrors::NoError, {}};
        std::function<void()> onFailure_;
    };

    VirtualClock& clock_;
    Stream* stream_ = nullptr;
};
