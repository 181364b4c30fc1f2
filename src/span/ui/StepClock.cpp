/*
 * Provides the real-time clock behind TStepClock as one shared object. Block holds the thread
 * without handling events, while Wait runs a nested event loop, so painting and timers go on.
 */
#include "span/ui/StepClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

class TQtStepTimer : public TStepTimer {
public:
    explicit TQtStepTimer(QObject* parent) : TStepTimer(parent), timer_(this)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &TStepTimer::timeout);
    }
    void start() override { timer_.start(); }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }
    void setInterval(int ms) override { timer_.setInterval(ms); }

private:
    QTimer timer_;
};

class TProgramClock : public TStepClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    TStepTimer* MakeTimer(QObject* parent) override { return new TQtStepTimer(parent); }
    void Block(int ms) override
    {
        QElapsedTimer clock;
        clock.start();
        // Loops in case a sleep ends early. Time can pass ms between the test and the subtraction,
        // and the lower limit of 1 keeps a negative rest from becoming a huge unsigned sleep.
        while (clock.elapsed() < ms)
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(1, ms - clock.elapsed())));
    }
    void Wait(int ms) override
    {
        QEventLoop hold;
        QTimer::singleShot(ms, &hold, &QEventLoop::quit);
        // Clicks and keys stay queued until the loop ends, but other timers can fire, so the
        // caller's state may have changed on return.
        hold.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

} // namespace

TStepClock& ProgramClock()
{
    static TProgramClock clock;
    return clock;
}
