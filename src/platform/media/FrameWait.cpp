#include "platform/media/FrameWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// Below this much the rest is waited out without events.
constexpr qint64 kLastStretchUs = 1500;
// How much longer than its length the last stretch may take before the
// wait goes through the event loop again.
constexpr qint64 kStretchSlackUs = 1000;

void sleepInEvents(qint64 ms, bool processUserInput)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(processUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool WaitForFrame(const FrameWaitSource& source, qint64 frame, int stepMs, bool processUserInput)
{
    const qint64 rate = std::max(1, source.sampleRate);
    QElapsedTimer stretch;
    qint64 stretchLimitUs = 0;
    while (true) {
        if (!source.alive())
            return false;
        const qint64 heard = source.heard();
        if (heard >= frame)
            return true;
        const qint64 leftUs = (frame - heard) * 1000000 / rate;
        const bool nearby = leftUs <= kLastStretchUs && !source.held();
        if (nearby && !stretch.isValid()) {
            stretch.start();
            stretchLimitUs = leftUs + kStretchSlackUs;
        }
        if (nearby && stretch.nsecsElapsed() / 1000 <= stretchLimitUs)
            continue;
        // Sleep in the event loop until shortly before the frame is due, a
        // step at most; a last stretch that overran gets one millisecond.
        stretch.invalidate();
        sleepInEvents(std::clamp<qint64>(leftUs / 1000 - 1, 1, stepMs), processUserInput);
    }
}

void TSteppedPosition::Reset()
{
    counted_ = -1;
    sinceNs_ = 0;
    step_ = 0;
}

qint64 TSteppedPosition::At(qint64 counted, qint64 nowNs, int sampleRate, bool moving)
{
    if (counted != counted_) {
        if (counted_ >= 0 && counted > counted_)
            step_ = step_ == 0 ? counted - counted_ : std::min(step_, counted - counted_);
        counted_ = counted;
        sinceNs_ = nowNs;
    }
    if (!moving) {
        // Held, the clock does not count: it starts again on resuming.
        sinceNs_ = nowNs;
        return counted;
    }
    const qint64 moved = (nowNs - sinceNs_) * std::max(0, sampleRate) / 1000000000;
    return counted + std::clamp<qint64>(moved, 0, step_);
}
