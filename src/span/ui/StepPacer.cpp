/*
 * Keeps steps on a schedule: due_ moves on by each step's ms, and the timer gets only what is left
 * until then.
 */
#include "span/ui/StepPacer.h"

#include <algorithm>

void TStepPacer::StartStep(TStepTimer* timer, int ms)
{
    const TimePoint now = clock_.Now();
    due_ += std::chrono::milliseconds(ms);
    // Due at 5000 ms but now 5300: due_ becomes 5300 and the timer gets 0.
    if (due_ < now)
        due_ = now;
    StartFrom(timer, due_, now);
}

void TStepPacer::StartAt(TStepTimer* timer, TimePoint moment) const
{
    StartFrom(timer, moment, clock_.Now());
}

void TStepPacer::StartFrom(TStepTimer* timer, TimePoint moment, TimePoint now) const
{
    using namespace std::chrono;
    // Timers count whole milliseconds: the nearest one.
    const auto ms = duration_cast<milliseconds>(moment - now + microseconds(500)).count();
    timer->start(static_cast<int>(std::max<milliseconds::rep>(0, ms)));
}
