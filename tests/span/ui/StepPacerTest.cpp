// The presentation's schedule on a clock of the test's own: steps count from
// when the step before was due, not from when its handler ended.
#include "span/ui/StepPacer.h"
#include "span/ui/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PacedSteps {
    // Runs steps of stepMs; the handler of step i takes handlerMs[i] (the
    // time a paint or a sound takes) before it starts the next step.
    std::vector<double> Run(int stepMs, const std::vector<int>& handlerMs)
    {
        TStepPacer pacer(clock);
        TStepTimer* timer = clock.MakeTimer(nullptr);
        std::vector<double> fired;
        QObject::connect(timer, &TStepTimer::timeout, [&] {
            timer->stop();
            fired.push_back(clock.ElapsedMs());
            if (fired.size() <= handlerMs.size()) {
                clock.Block(handlerMs[fired.size() - 1]);
                pacer.StartStep(timer, stepMs);
            }
        });
        pacer.Restart();
        pacer.StartStep(timer, stepMs);
        clock.Advance(10000);
        delete timer;
        return fired;
    }
    VirtualClock clock;
};

} // namespace

TEST(StepPacer, HandlersTimeDoesNotAddUpFromStepToStep)
{
    struct Case {
        const char* what;
        std::vector<int> handlerMs;
        std::vector<double> fired;
    };
    const Case cases[] = {
        {"quick handlers", {0, 0, 0}, {10, 20, 30, 40}},
        {"8 ms each, shorter than the step", {8, 8, 8}, {10, 20, 30, 40}},
        // A stall past the next step's moment: it comes at once and the
        // steps go on from there, they do not hurry to catch up.
        {"a stall of 50 ms", {0, 50, 0}, {10, 20, 70, 80}},
    };
    for (const Case& c : cases) {
        PacedSteps p;
        EXPECT_EQ(p.Run(10, c.handlerMs), c.fired) << c.what;
    }
}

TEST(StepPacer, StepsCountFromAMomentTheSoundGives)
{
    VirtualClock clock;
    TStepPacer pacer(clock);
    TStepTimer* timer = clock.MakeTimer(nullptr);
    double firedAt = -1;
    QObject::connect(timer, &TStepTimer::timeout, [&] {
        timer->stop();
        firedAt = clock.ElapsedMs();
    });
    clock.Advance(100);
    // The sound ended 30 ms ago: the step after it is due 10 ms later.
    pacer.CountFrom(clock.Now() - std::chrono::milliseconds(30));
    pacer.StartStep(timer, 40);
    clock.Advance(100);
    EXPECT_EQ(firedAt, 110);
    delete timer;
}

TEST(StepPacer, StartAtRoundsToTheNearestMillisecondAndNeverWaitsForThePast)
{
    const std::pair<std::chrono::microseconds, int> cases[] = {
        {std::chrono::microseconds(1400), 1},
        {std::chrono::microseconds(1600), 2},
        {std::chrono::microseconds(3100000), 3100},
        {std::chrono::microseconds(-5000), 0},
    };
    for (auto [ahead, ms] : cases) {
        VirtualClock clock;
        TStepPacer pacer(clock);
        TStepTimer* timer = clock.MakeTimer(nullptr);
        pacer.StartAt(timer, clock.Now() + ahead);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), ms) << ahead.count();
        delete timer;
    }
}
