#include "platform/media/AudioStream.h"

#include "core/Paths.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/EngineRevival.h"
#include "platform/media/FrameWait.h"
#include "platform/media/RetiredOutputs.h"
#include "platform/media/ServerCheck.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// The server is asked for a buffer of this length. It holds about half of it
// ahead of the heard position and asks for more as it plays; only what it
// asks for is handed over. A window thread held up for less than that never
// lets the output run dry (a quarter of a second was too little on a loaded
// machine), and what a stalled server still holds, and plays once it runs
// again because nothing can reach it meanwhile, is no more than that.
constexpr int kBufferMs = 1000;
constexpr int kFeedMs = 20;
// An output that has taken nothing for this long while sound is still to be
// heard has stalled.
constexpr qint64 kStallMs = 250;
// How long the server then has to answer.
constexpr qint64 kAnswerMs = 150;

char SilenceByte(const QAudioFormat& f)
{
    return f.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
}

} // namespace

TAudioStream::TAudioStream(QObject* parent) : QObject(parent)
{
    feeder_ = new QTimer(this);
    feeder_->setTimerType(Qt::PreciseTimer);
    feeder_->setInterval(kFeedMs);
    connect(feeder_, &QTimer::timeout, this, &TAudioStream::feed);
    WatchAudioEngine();
}

TAudioStream::~TAudioStream()
{
    release();
}

void TAudioStream::setError(int code, const std::string& text)
{
    error_ = code;
    errorText_ = text;
}

bool TAudioStream::decodeAll(const std::vector<std::string>& files, std::vector<QByteArray>& pcms)
{
    Stop();
    setError(NoError, {});
    pieces_.clear();
    onsets_.clear();
    ends_.clear();
    totalFrames_ = 0;
    std::vector<QAudioFormat> formats;
    for (const std::string& name : files) {
        std::string path = name;
        const std::size_t cut = path.find_last_of("/\\");
        if (cut != std::string::npos)
            path = FindFileNoCase(path.substr(0, cut + 1), path.substr(cut + 1));
        QFile file(QString::fromStdString(path));
        if (path.empty() || !file.open(QIODevice::ReadOnly)) {
            setError(ErrFileNotFound, "die Datei " + BareFileName(name) + " nicht gefunden wurde");
            return false;
        }
        QAudioFormat format;
        QByteArray pcm;
        std::string reason;
        if (!TAudioPlayer::DecodeWav(file.readAll(), format, pcm, &reason)) {
            setError(ErrBadFile,
                     "die Datei " + BareFileName(name) + " keine abspielbare WAV-Datei ist (" + reason + ")");
            return false;
        }
        formats.push_back(format);
        pcms.push_back(std::move(pcm));
    }
    // One format for the whole stream: the first file's when the device
    // takes it, else the device's own; the other files are converted to it.
    // Without a device the layout is still made (Start then fails).
    int error = NoError;
    std::string reason;
    const bool reached = ReachAudioServer(error, reason);
    if (!reached && error != ErrNoDevice) {
        setError(ErrStalled, reason);
        return false;
    }
    const QAudioDevice device =
        !reached || QMediaDevices::audioOutputs().isEmpty() ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
    format_ = formats.empty() ? QAudioFormat() : formats.front();
#ifdef Q_OS_WIN
    // Windows' sink takes any format but converts all but the device's mix
    // format (its rate and channels, 32-bit float) with Media Foundation's
    // resampler, which cannot be set up under Wine (no sound at all): the
    // mix format it is, converted here. Qt's preferred format says Int16
    // and names a channel layout, which the sink's own account of the mix
    // format does not: rate and channels are taken from it, no more.
    if (!device.isNull()) {
        format_ = QAudioFormat();
        format_.setSampleRate(device.preferredFormat().sampleRate());
        format_.setChannelCount(device.preferredFormat().channelCount());
        format_.setSampleFormat(QAudioFormat::Float);
    }
#else
    if (!device.isNull() && !device.isFormatSupported(format_))
        format_ = device.preferredFormat();
#endif
    if (!format_.isValid()) {
        setError(ErrDeviceOpen, "das Audioausgabegerät das Format der Datei nicht abspielen kann");
        return false;
    }
    for (std::size_t i = 0; i < pcms.size(); ++i)
        if (formats[i] != format_)
            pcms[i] = TAudioPlayer::ConvertPcm(pcms[i], formats[i], format_);
    return true;
}

bool TAudioStream::LoadSequence(const std::vector<std::string>& files, int gapMs)
{
    std::vector<QByteArray> pcms;
    if (!decodeAll(files, pcms))
        return false;
    const qint64 gap = qint64(format_.sampleRate()) * gapMs / 1000;
    const int frameBytes = format_.bytesPerFrame();
    qint64 at = 0;
    for (QByteArray& pcm : pcms) {
        const qint64 frames = pcm.size() / frameBytes;
        onsets_.push_back(at);
        ends_.push_back(at + frames);
        pieces_.push_back({std::move(pcm), at});
        at += frames + gap;
    }
    totalFrames_ = at;
    return true;
}

bool TAudioStream::LoadTimed(const std::vector<std::string>& files, int firstOnsetMs, int periodMs, int maxSoundMs,
                             int tailMs)
{
    std::vector<QByteArray> pcms;
    if (!decodeAll(files, pcms))
        return false;
    const qint64 rate = format_.sampleRate();
    const int frameBytes = format_.bytesPerFrame();
    const qint64 maxFrames = rate * maxSoundMs / 1000;
    qint64 at = rate * firstOnsetMs / 1000;
    for (std::size_t i = 0; i < pcms.size(); ++i) {
        // Onsets are counted from the start, not from the previous onset,
        // so that rounding to whole frames never adds up.
        at = rate * (qint64(firstOnsetMs) + qint64(periodMs) * qint64(i)) / 1000;
        QByteArray& pcm = pcms[i];
        const qint64 frames = std::min<qint64>(pcm.size() / frameBytes, maxFrames);
        pcm.truncate(frames * frameBytes);
        onsets_.push_back(at);
        ends_.push_back(at + frames);
        pieces_.push_back({std::move(pcm), at});
    }
    totalFrames_ = pcms.empty() ? 0 : at + rate * tailMs / 1000;
    return true;
}

QByteArray TAudioStream::renderRange(qint64 from, qint64 to) const
{
    const int frameBytes = format_.bytesPerFrame();
    QByteArray out((to - from) * frameBytes, SilenceByte(format_));
    for (const Piece& p : pieces_) {
        const qint64 pFrames = p.pcm.size() / frameBytes;
        const qint64 a = std::max(from, p.onset), b = std::min(to, p.onset + pFrames);
        if (a >= b)
            continue;
        std::memcpy(out.data() + (a - from) * frameBytes, p.pcm.constData() + (a - p.onset) * frameBytes,
                    std::size_t((b - a) * frameBytes));
    }
    return out;
}

QByteArray TAudioStream::Render() const
{
    return renderRange(0, totalFrames_);
}

bool TAudioStream::Start()
{
    Stop();
    setError(NoError, {});
    if (totalFrames_ <= 0)
        return true;
    int error = NoError;
    std::string reason;
    if (!ReachAudioServer(error, reason)) {
        setError(error == ErrNoDevice ? error : int(ErrStalled), reason);
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (QMediaDevices::audioOutputs().isEmpty() || device.isNull()) {
        setError(ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
        return false;
    }
    if (!openSink(device) && !(engineLost_ && ReviveAudioEngine() && openSink(device))) {
        setError(ErrDeviceOpen, "das Audioausgabegerät nicht geöffnet werden konnte");
        return false;
    }
    // The server starts a stream once it holds a buffer's worth: a shorter
    // stream gets silence at its end.
    const qint64 least = format_.framesForBytes(sink_->bufferSize()) + 1;
    totalFrames_ = std::max(totalFrames_, least);
    writtenFrames_ = 0;
    suspended_ = false;
    lastTaken_ = -1;
    steps_.Reset();
    feed();
    if (!sink_)
        return false;
    feeder_->start();
    return true;
}

bool TAudioStream::openSink(const QAudioDevice& device)
{
    sink_ = std::make_unique<QAudioSink>(device, format_);
    sink_->setBufferSize(format_.bytesForDuration(qint64(kBufferMs) * 1000));
    input_ = sink_->start();
    engineLost_ = sink_->error() == QAudio::FatalError;
    if (!input_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        release();
        return false;
    }
    return true;
}

void TAudioStream::feed()
{
    if (!sink_ || !input_ || suspended_)
        return;
    if (sink_->state() == QAudio::StoppedState) {
        fail(ErrDeviceOpen, "das Audioausgabegerät nicht mehr erreichbar ist");
        return;
    }
    const int frameBytes = format_.bytesPerFrame();
    const qint64 asked = sink_->bytesFree() / frameBytes;
#ifdef Q_OS_WIN
    // The Windows output stops its device once it has played all it was
    // handed, whatever it still holds then: it is kept fed, with silence
    // after the end, until the end has been heard.
    const qint64 target = writtenFrames_ + asked;
#else
    const qint64 target = std::min(totalFrames_, writtenFrames_ + asked);
#endif
    if (target > writtenFrames_) {
        const QByteArray data = renderRange(writtenFrames_, target);
        const qint64 written = input_->write(data);
        if (written < 0 || written % frameBytes != 0 || written < data.size()) {
            // A partial write would shift everything after it: the stream is
            // given up rather than played out of time.
            fail(ErrDeviceOpen, "das Audioausgabegerät die Daten nicht angenommen hat");
            return;
        }
        writtenFrames_ = target;
    }
    watch(writtenFrames_ + asked);
}

void TAudioStream::watch(qint64 taken)
{
    // What the server has taken (handed over plus asked for) moves on while
    // it plays. The heard position is no sign of life: the output moves it
    // on by the clock between the server's reports.
    if (HeardFrame() >= totalFrames_) {
        feeder_->stop();
        return;
    }
    if (taken != lastTaken_) {
        lastTaken_ = taken;
        still_.start();
        return;
    }
    if (still_.elapsed() <= kStallMs)
        return;
    if (!AudioServerProbed()) {
        // Nothing to ask: the output has as long as the server would have
        // had to answer.
        if (still_.elapsed() > kStallMs + kAnswerMs)
            fail(ErrStalled, kServerSilentReason);
        return;
    }
    // Some outputs take sound in large blocks (a null sink left to itself
    // does): a server that still answers is waited for.
    if (AudioServerSilent(int(kAnswerMs)))
        fail(ErrStalled, kServerSilentReason);
    else
        still_.start();
}

void TAudioStream::fail(int code, const std::string& text)
{
    release();
    setError(code, text);
    if (onFailure_)
        QTimer::singleShot(0, this, [this] {
            if (onFailure_)
                onFailure_();
        });
}

void TAudioStream::Suspend()
{
    if (!sink_ || suspended_)
        return;
    // Holding the output waits for the server's answer: a server that has
    // stopped answering would hold the window with it, so the output is
    // given up instead.
    if (AudioServerSilent(int(kStallMs + kAnswerMs))) {
        fail(ErrStalled, kServerSilentReason);
        return;
    }
    sink_->suspend();
    suspended_ = true;
}

void TAudioStream::Resume()
{
    if (!sink_ || !suspended_)
        return;
    if (AudioServerSilent(int(kStallMs + kAnswerMs))) {
        fail(ErrStalled, kServerSilentReason);
        return;
    }
    sink_->resume();
    suspended_ = false;
    lastTaken_ = -1;
    feed();
    if (sink_ && !feeder_->isActive())
        feeder_->start();
}

void TAudioStream::Stop()
{
    release();
}

void TAudioStream::release()
{
    if (feeder_)
        feeder_->stop();
    if (sink_) {
        // Reset, not held: nothing of it is to be heard later.
        sink_->reset();
        sink_->stop();
        RetireOutput(std::move(sink_));
    }
    input_ = nullptr;
    suspended_ = false;
}

std::int64_t TAudioStream::HeardFrame()
{
    if (!sink_)
        return 0;
#ifdef Q_OS_WIN
    // The Windows output counts what it has been handed; what the device
    // still holds of it is yet to be heard. That drops a device period at a
    // time; in between, the clock moves the position on.
    const qint64 held = std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree()) / format_.bytesPerFrame();
    const qint64 nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return steps_.At(std::max<qint64>(0, writtenFrames_ - held), nowNs, format_.sampleRate(), !suspended_);
#else
    // The PulseAudio output reports what the server has read, less the
    // sink's latency, moved on by the time since the server's last report.
    return sink_->processedUSecs() * format_.sampleRate() / 1000000;
#endif
}

std::chrono::steady_clock::time_point TAudioStream::HeardAt(std::int64_t frame)
{
    const auto now = std::chrono::steady_clock::now();
    if (!sink_ || format_.sampleRate() <= 0)
        return now;
    const qint64 ahead = frame - HeardFrame();
    return now + std::chrono::microseconds(ahead * 1000000 / format_.sampleRate());
}

bool TAudioStream::WaitUntilHeard(std::int64_t frame, bool processUserInput)
{
    if (!sink_) {
        if (error_ == NoError)
            setError(ErrDeviceOpen, "das Audioausgabegerät nicht geöffnet ist");
        return false;
    }
    if (waiting_)
        return false;
    frame = std::min<std::int64_t>(frame, totalFrames_);
    if (HeardFrame() >= frame)
        return true;
    waiting_ = true;
    // The feeder, run by the events processed meanwhile, gives the output up
    // when it fails or stalls.
    FrameWaitSource source;
    source.heard = [this] { return qint64(HeardFrame()); };
    source.alive = [this] { return sink_ != nullptr; };
    source.held = [this] { return suspended_; };
    source.sampleRate = format_.sampleRate();
    const bool ok = WaitForFrame(source, frame, kFeedMs, processUserInput);
    waiting_ = false;
    return ok;
}
