#pragma once
// Stops timers for the time of a confirmation or a help window and turns
// those that were running back on when it ends, also when the window
// failed. A restarted timer begins its interval anew.
#include <QTimer>

#include <initializer_list>
#include <vector>

class KatTimerHold {
public:
    KatTimerHold(std::initializer_list<QTimer*> timers)
    {
        for (QTimer* t : timers) {
            held_.push_back({t, t->isActive()});
            t->stop();
        }
    }
    ~KatTimerHold()
    {
        for (const auto& h : held_)
            if (h.wasActive)
                h.timer->start();
    }
    KatTimerHold(const KatTimerHold&) = delete;
    KatTimerHold& operator=(const KatTimerHold&) = delete;

    // The window closes: leave the timers off.
    void Release() { held_.clear(); }

private:
    struct Held {
        QTimer* timer;
        bool wasActive;
    };
    std::vector<Held> held_;
};
