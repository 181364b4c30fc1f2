#include "widgets/TimerHold.h"

#include <QTimer>

TimerHold::TimerHold(std::initializer_list<QTimer*> timers, Restart restart) : restart_(std::move(restart))
{
    for (QTimer* t : timers) {
        if (t->isActive())
            wereRunning_.push_back(t);
        t->stop();
    }
}

TimerHold::TimerHold(TimerHold&& other) noexcept
    : wereRunning_(std::move(other.wereRunning_)), restart_(std::move(other.restart_)), released_(other.released_)
{
    other.released_ = true;
}

TimerHold::~TimerHold()
{
    if (released_)
        return;
    if (restart_) {
        restart_(wereRunning_);
        return;
    }
    for (QTimer* t : wereRunning_)
        t->start();
}
