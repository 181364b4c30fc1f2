#pragma once
// Holds a window's timers while a question or a help window is up: stops
// them, and when the hold ends (also when that window failed) starts again
// those that were running. A window whose timers start again in its own way
// (paced steps, a sound stream to resume) hands that in.
#include <functional>
#include <initializer_list>
#include <vector>

class QTimer;

class TimerHold {
public:
    // Gets the held timers that were running, in the order they were given;
    // it is called at the end of the hold even when none was.
    using Restart = std::function<void(const std::vector<QTimer*>& wereRunning)>;

    // Without a restart each timer that was running begins its interval anew.
    explicit TimerHold(std::initializer_list<QTimer*> timers, Restart restart = {});
    TimerHold(TimerHold&& other) noexcept;
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;
    TimerHold& operator=(TimerHold&&) = delete;
    ~TimerHold();

    // The window closes: the timers stay off.
    void Release() { released_ = true; }

private:
    std::vector<QTimer*> wereRunning_;
    Restart restart_;
    bool released_ = false;
};
