#pragma once
// The schedule of a presentation: each step's timer is started for the
// moment the step is due, counted from when the step before it was due (or
// from a moment the sound gave, such as the end of a digit heard), so that
// the handlers' own time and the timers' late wake-ups do not add up from
// step to step. After a stall the steps go on from now; they do not hurry.
#include "span/ui/StepClock.h"

class TStepPacer {
public:
    using TimePoint = TStepClock::TimePoint;

    explicit TStepPacer(TStepClock& clock) : clock_(clock) {}

    TStepClock& Clock() const { return clock_; }
    // The next step counts from now.
    void Restart() { due_ = clock_.Now(); }
    // The next step counts from the given moment.
    void CountFrom(TimePoint moment) { due_ = moment; }
    // Starts timer for the moment ms after the last step was due.
    void StartStep(TStepTimer* timer, int ms);
    // Starts timer for the given moment, at once when it has passed.
    void StartAt(TStepTimer* timer, TimePoint moment) const;

private:
    void StartFrom(TStepTimer* timer, TimePoint moment, TimePoint now) const;

    TStepClock& clock_;
    TimePoint due_{};
};
