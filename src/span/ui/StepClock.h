#pragma once
// The time a span window's presentation runs on: when a step is due, the
// timers that fire the steps, and the short pauses of a handler. In the
// program it is the steady clock with precise Qt timers (ProgramClock). A
// test hands a window a clock of its own that it moves on by hand, so that
// the pace of a presentation is checked to the millisecond without waiting.
#include <QObject>

#include <chrono>

// A repeating timer, as QTimer: it fires every interval until it is stopped;
// the windows' handlers stop it at each tick.
class TStepTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void start(int ms) = 0; // sets the interval
    void start(std::chrono::milliseconds ms) { start(static_cast<int>(ms.count())); }
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    virtual void setInterval(int ms) = 0;

signals:
    void timeout();
};

class TStepClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~TStepClock() = default;
    virtual TimePoint Now() const = 0;
    // A stopped timer owned by parent.
    virtual TStepTimer* MakeTimer(QObject* parent) = 0;
    // The handler does nothing for ms; keys, clicks and timers wait.
    virtual void Block(int ms) = 0;
    // Events other than keys and clicks are handled for ms; keys and clicks
    // wait until after.
    virtual void Wait(int ms) = 0;
};

// The steady clock and precise Qt timers.
TStepClock& ProgramClock();
