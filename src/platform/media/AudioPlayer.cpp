#include "platform/media/AudioPlayer.h"

#include "platform/media/EngineRevival.h"
#include "platform/media/RetiredOutputs.h"
#include "platform/media/ServerCheck.h"

#include "core/Paths.h"
#include "platform/native/PcmConverter.h"
#include "platform/native/WavDecoder.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace {
// A sink that never reports its end must not hold the program: the wait
// gives up this long after the sound should have ended.
constexpr qint64 kWaitSlackMs = 3000;
// Poll step of the wait; short, since the next digit follows the end of the
// previous one closely.
constexpr int kPollMs = 1;

// Sounds up to this size go whole into the output kept open between sounds;
// the device server holds up to 4 MiB per stream, longer sounds are pulled
// from a buffer by an output of their own.
constexpr qsizetype kKeptOpenMaxBytes = 1 << 20;
// Latency asked of the kept-open output, and how long it stays open after
// its last sound.
constexpr int kKeptOpenBufferMs = 40;
constexpr int kKeptOpenLifeMs = 3000;

qsizetype keptOpenBufferBytes(const QAudioFormat& format)
{
#ifdef Q_OS_WIN
    // The Windows output takes no more than its buffer holds, and starts its
    // device on the first sound: the buffer holds a whole sound.
    return kKeptOpenMaxBytes - kKeptOpenMaxBytes % format.bytesPerFrame();
#else
    return format.bytesForDuration(qint64(kKeptOpenBufferMs) * 1000);
#endif
}

// The sample types both sides know; false for any other.
bool wavSample(QAudioFormat::SampleFormat f, TWavFormat::Sample& sample)
{
    switch (f) {
    case QAudioFormat::UInt8:
        sample = TWavFormat::UInt8;
        return true;
    case QAudioFormat::Int16:
        sample = TWavFormat::Int16;
        return true;
    case QAudioFormat::Int32:
        sample = TWavFormat::Int32;
        return true;
    case QAudioFormat::Float:
        sample = TWavFormat::Float;
        return true;
    default:
        return false;
    }
}

bool wavFormat(const QAudioFormat& f, TWavFormat& wav)
{
    wav.sampleRate = f.sampleRate();
    wav.channels = f.channelCount();
    return wavSample(f.sampleFormat(), wav.sample);
}

std::string bareName(const std::string& path)
{
    return BareFileName(path);
}

} // namespace

TAudioPlayer::TAudioPlayer(QObject* parent) : QObject(parent)
{
    WatchAudioEngine();
    keptOpenExpiry_ = new QTimer(this);
    keptOpenExpiry_->setSingleShot(true);
    keptOpenExpiry_->setInterval(kKeptOpenLifeMs);
    connect(keptOpenExpiry_, &QTimer::timeout, this, [this] {
        if (!waiting_ && !IsPlaying())
            releaseSink();
    });
}

TAudioPlayer::~TAudioPlayer()
{
    releaseSink();
}

void TAudioPlayer::SetFileName(const std::string& path)
{
    fileName_ = path;
}

void TAudioPlayer::setError(int code, const std::string& text)
{
    error_ = code;
    errorText_ = text;
}

void TAudioPlayer::clearError()
{
    error_ = NoError;
    errorText_.clear();
}

QByteArray TAudioPlayer::ConvertPcm(const QByteArray& pcm, const QAudioFormat& from, const QAudioFormat& to)
{
    TWavFormat wavFrom, wavTo;
    if (!wavFormat(from, wavFrom) || !wavFormat(to, wavTo))
        return {};
    const std::string out = ::ConvertPcm(pcm.toStdString(), wavFrom, wavTo);
    return QByteArray(out.data(), qsizetype(out.size()));
}

bool TAudioPlayer::DecodeWav(const QByteArray& bytes, QAudioFormat& format, QByteArray& pcm, std::string* reason)
{
    TWavFormat wav;
    std::string samples;
    if (!::DecodeWav(bytes.constData(), std::size_t(bytes.size()), wav, samples, reason))
        return false;
    format = QAudioFormat();
    format.setSampleRate(wav.sampleRate);
    format.setChannelCount(wav.channels);
    switch (wav.sample) {
    case TWavFormat::UInt8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case TWavFormat::Int16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case TWavFormat::Int32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    case TWavFormat::Float:
        format.setSampleFormat(QAudioFormat::Float);
        break;
    }
    pcm = QByteArray(samples.data(), qsizetype(samples.size()));
    return true;
}

bool TAudioPlayer::Open()
{
    Close();
    clearError();
    std::string path = fileName_;
    std::size_t cut = path.find_last_of("/\\");
    if (cut != std::string::npos)
        path = FindFileNoCase(path.substr(0, cut + 1), path.substr(cut + 1));
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.exists()) {
        setError(ErrFileNotFound, "die Datei " + bareName(fileName_) + " nicht gefunden wurde");
        return false;
    }
    if (InspectPath(path) != PathKind::Regular || !file.open(QIODevice::ReadOnly)) {
        setError(ErrFileNotFound, "die Datei " + bareName(fileName_) + " nicht gelesen werden kann");
        return false;
    }
    QByteArray bytes = file.readAll();
    std::string reason;
    if (!DecodeWav(bytes, format_, pcm_, &reason)) {
        pcm_.clear();
        setError(ErrBadFile, "die Datei " + bareName(fileName_) + " keine abspielbare WAV-Datei ist (" + reason + ")");
        return false;
    }
    if (!prepareOutput()) {
        pcm_.clear();
        return false;
    }
    opened_ = true;
    return true;
}

bool TAudioPlayer::prepareOutput()
{
    int error = NoError;
    std::string reason;
    if (!ReachAudioServer(error, reason)) {
        setError(error, reason);
        return false;
    }
    // Without an audio server the output list is empty; the sinks then
    // either fail late or pretend to play, so "no device" is decided here.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        setError(ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
        return false;
    }
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        setError(ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
        return false;
    }
#ifdef Q_OS_WIN
    // As in TAudioStream: the mix format (32-bit float), converted here, not
    // by Media Foundation's resampler.
    QAudioFormat mix;
    mix.setSampleRate(device.preferredFormat().sampleRate());
    mix.setChannelCount(device.preferredFormat().channelCount());
    mix.setSampleFormat(QAudioFormat::Float);
    if (format_ != mix) {
        QAudioFormat target = mix;
#else
    if (!device.isFormatSupported(format_)) {
        QAudioFormat target = device.preferredFormat();
#endif
        if (!target.isValid()) {
            setError(ErrDeviceOpen, "das Audioausgabegerät das Format der Datei nicht abspielen kann");
            return false;
        }
        pcm_ = ConvertPcm(pcm_, format_, target);
        format_ = target;
    }
    return true;
}

bool TAudioPlayer::Play()
{
    if (waiting_) {
        setError(ErrBusy, "das Audioausgabegerät gerade beschäftigt ist");
        return false;
    }
    if (!opened_) {
        setError(ErrNotOpen, "keine Sounddatei geöffnet ist");
        return false;
    }
    clearError();
    if (pcm_.isEmpty()) {
        releaseSink();
        return true;
    }
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        releaseSink();
        setError(ErrNoDevice, "kein Audioausgabegerät gefunden wurde");
        return false;
    }
    const bool keptOpen = pcm_.size() <= kKeptOpenMaxBytes;
    // A new output is opened only after the server has answered.
    if (!(keptOpen && keptOpenReusable(device)) && AudioServerSilent()) {
        releaseSink();
        setError(ErrDeviceOpen, kServerSilentReason);
        return false;
    }
    bool started = keptOpen ? startKeptOpen(device) : false;
    if (!started && !startBuffered(device)) {
        setError(ErrDeviceOpen, "das Audioausgabegerät nicht geöffnet werden konnte");
        return false;
    }
    endsAtMs_ = -1;
    return true;
}

bool TAudioPlayer::startBuffered(const QAudioDevice& device)
{
    return openWithRevival([&] {
        sink_ = std::make_unique<QAudioSink>(device, format_);
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(pcm_);
        buffer_->open(QIODevice::ReadOnly);
        sink_->start(buffer_.get());
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState)
            return false;
        started_.start();
        return true;
    });
}

// The audio engine may have lost its server: once it is asked to connect
// again, the output is tried once more. A failed try leaves no sink.
bool TAudioPlayer::openWithRevival(const std::function<bool()>& open)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        releaseSink();
        if (open()) {
            ++outputsOpened_;
            return true;
        }
        const bool engineLost = sink_ && sink_->error() == QAudio::FatalError;
        releaseSink();
        if (!engineLost || attempt > 0 || !ReviveAudioEngine())
            break;
    }
    return false;
}

bool TAudioPlayer::PrepareOutput()
{
    if (!opened_ || waiting_ || pcm_.size() > kKeptOpenMaxBytes)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    keptOpenExpiry_->stop();
    if (keptOpenFits(device))
        return true;
    if (AudioServerSilent() || !openKeptOutput(device))
        return false;
    keptOpenSoundUs_ = 0;
    return true;
}

bool TAudioPlayer::openKeptOutput(const QAudioDevice& device)
{
    return openWithRevival([&] {
        sink_ = std::make_unique<QAudioSink>(device, format_);
        sink_->setBufferSize(keptOpenBufferBytes(format_));
        keptOpenInput_ = sink_->start();
        if (!keptOpenInput_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState)
            return false;
        keptOpenDeviceId_ = device.id();
        return true;
    });
}

bool TAudioPlayer::keptOpenFits(const QAudioDevice& device)
{
    return sink_ && keptOpenInput_ && sink_->format() == format_ && keptOpenDeviceId_ == device.id() && !IsPlaying();
}

bool TAudioPlayer::keptOpenReusable(const QAudioDevice& device)
{
    return keptOpenFits(device) && (sink_->state() == QAudio::IdleState || sink_->state() == QAudio::ActiveState);
}

bool TAudioPlayer::startKeptOpen(const QAudioDevice& device)
{
    keptOpenExpiry_->stop();
    // A sound written while the server still plays the end of the previous
    // one follows it without a gap and without cutting it.
    if (!keptOpenReusable(device) && !openKeptOutput(device))
        return false;
    // The server starts a stream once it holds a buffer's worth; a shorter
    // sound is filled up with silence so that it starts at all. (The
    // Windows output starts at once.)
    QByteArray data = pcm_;
#ifdef Q_OS_WIN
    const qsizetype least = 0;
#else
    const qsizetype least = sink_->bufferSize() + format_.bytesPerFrame();
#endif
    if (data.size() < least) {
        const qsizetype frames = (least + format_.bytesPerFrame() - 1) / format_.bytesPerFrame();
        data.append(frames * format_.bytesPerFrame() - data.size(),
                    format_.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0));
    }
    const qint64 written = keptOpenInput_->write(data);
    if (written < data.size()) {
        releaseSink();
        return false;
    }
    started_.start();
    keptOpenSoundUs_ = std::max<qint64>(1, format_.durationForBytes(pcm_.size()));
    return true;
}

std::int64_t TAudioPlayer::DurationMs() const
{
    if (!format_.isValid() || pcm_.isEmpty())
        return 0;
    return format_.durationForBytes(pcm_.size()) / 1000;
}

qint64 TAudioPlayer::bufferedMs() const
{
    if (!sink_)
        return 0;
    qint64 held = std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
    return format_.durationForBytes(held) / 1000;
}

bool TAudioPlayer::IsPlaying()
{
    if (!sink_)
        return false;
    if (keptOpenInput_) {
        const qint64 us = started_.nsecsElapsed() / 1000;
        // The kept-open output starts a sound the moment it is handed over,
        // so the sound ends when its length has passed on our clock. The
        // server's own word that it has played everything comes a few
        // milliseconds either side of that, as it renders in blocks.
        const QAudio::State state = sink_->state();
        return (state == QAudio::ActiveState || state == QAudio::IdleState) && us < keptOpenSoundUs_;
    }
    switch (sink_->state()) {
    case QAudio::ActiveState:
        return true;
    case QAudio::IdleState:
        // Idle comes when the last data is handed to the device, not when
        // it has been heard: add what the device still holds, and never end
        // before the sound's own length has passed.
        if (endsAtMs_ < 0)
            endsAtMs_ = std::max<qint64>(started_.elapsed() + bufferedMs(), DurationMs());
        return started_.elapsed() < endsAtMs_;
    default:
        return false;
    }
}

void TAudioPlayer::noteEnd()
{
    const auto now = std::chrono::steady_clock::now();
    endedAt_ = now;
    if (sink_ && keptOpenInput_ && keptOpenSoundUs_ > 0) {
        const auto past = std::chrono::nanoseconds(started_.nsecsElapsed() - keptOpenSoundUs_ * 1000);
        if (past > std::chrono::nanoseconds::zero())
            endedAt_ = now - past;
    }
}

bool TAudioPlayer::WaitUntilFinished(bool processUserInput)
{
    if (waiting_)
        return true;
    if (!IsPlaying()) {
        noteEnd();
        return true;
    }
    waiting_ = true;
    stopWaiting_ = false;
    const qint64 limit = DurationMs() + kWaitSlackMs;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(kPollMs);
    bool timedOut = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (stopWaiting_ || !IsPlaying()) {
            loop.quit();
        } else if (started_.elapsed() > limit) {
            timedOut = true;
            loop.quit();
        }
    });
    poll.start();
    loop.exec(processUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    poll.stop();
    waiting_ = false;
    noteEnd();
    if (timedOut) {
        releaseSink();
        setError(ErrDeviceOpen, "das Audioausgabegerät nicht reagiert");
        return false;
    }
    return true;
}

bool TAudioPlayer::PlayAndWait(bool processUserInput)
{
    if (!Play())
        return false;
    return WaitUntilFinished(processUserInput);
}

void TAudioPlayer::releaseSink()
{
    if (sink_) {
        sink_->reset();
        sink_->stop();
        RetireOutput(std::move(sink_), std::move(buffer_));
    }
    buffer_.reset();
    keptOpenInput_ = nullptr;
    keptOpenDeviceId_.clear();
    if (keptOpenExpiry_)
        keptOpenExpiry_->stop();
    endsAtMs_ = -1;
}

void TAudioPlayer::parkOrReleaseSink()
{
    if (sink_ && keptOpenInput_ && !IsPlaying() &&
        (sink_->state() == QAudio::IdleState || sink_->state() == QAudio::ActiveState)) {
        endsAtMs_ = -1;
        keptOpenSoundUs_ = 0;
        keptOpenExpiry_->start();
        return;
    }
    releaseSink();
}

void TAudioPlayer::Close()
{
    parkOrReleaseSink();
    stopWaiting_ = true;
    opened_ = false;
}
