#pragma once
// Holds a window's timers while a question or a help window is up: stops
// them, and when the hold ends (also when that window failed) starts again
// those that were running. A window whose timers start again in its own way
// (paced steps, a sound stream to resume) hands that in. Works for any timer
// with isActive, start and stop (QTimer, the span windows' step timers).
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QTimer;

template <class Timer> class BasicTimerHold {
public:
    // Gets the held timers that were running, in the order they were given;
    // it is called at the end of the hold even when none was.
    using Restart = std::function<void(const std::vector<Timer*>& wereRunning)>;

    // Without a restart each timer that was running begins its interval anew.
    explicit BasicTimerHold(std::initializer_list<Timer*> timers, Restart restart = {}) : restart_(std::move(restart))
    {
        for (Timer* t : timers) {
            if (t->isActive())
                wereRunning_.push_back(t);
            t->stop();
        }
    }
    BasicTimerHold(BasicTimerHold&& other) noexcept
        : wereRunning_(std::move(other.wereRunning_)), restart_(std::move(other.restart_)), released_(other.released_)
    {
        other.released_ = true;
    }
    BasicTimerHold(const BasicTimerHold&) = delete;
    BasicTimerHold& operator=(const BasicTimerHold&) = delete;
    BasicTimerHold& operator=(BasicTimerHold&&) = delete;
    ~BasicTimerHold()
    {
        if (released_)
            return;
        if (restart_) {
            restart_(wereRunning_);
            return;
        }
        for (Timer* t : wereRunning_)
            t->start();
    }

    // The window closes: the timers stay off.
    void Release() { released_ = true; }

private:
    std::vector<Timer*> wereRunning_;
    Restart restart_;
    bool released_ = false;
};

using TimerHold = BasicTimerHold<QTimer>;
extern template class BasicTimerHold<QTimer>;
