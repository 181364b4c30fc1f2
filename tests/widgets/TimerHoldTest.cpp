#include "widgets/TimerHold.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Long enough never to fire during a test: what counts is the time left.
// Precise, as the windows' timers are: a coarse one may be moved by 5 %.
struct Timers {
    static constexpr int kIntervalMs = 10000;
    Timers()
    {
        for (QTimer* t : {&running, &other, &idle})
            t->setTimerType(Qt::PreciseTimer);
        running.start(kIntervalMs);
        other.start(kIntervalMs);
        idle.setInterval(kIntervalMs);
    }
    QTimer running, other, idle;
};

// Held, every timer is off; afterwards exactly those that ran run again,
// each with its full interval.
TEST(TimerHold, RestartsOnlyTheTimersThatWereRunningWithTheirFullInterval)
{
    Timers t;
    QTest::qWait(250);
    QElapsedTimer sinceRelease;
    {
        TimerHold hold({&t.running, &t.idle});
        EXPECT_FALSE(t.running.isActive());
        EXPECT_FALSE(t.idle.isActive());
        EXPECT_TRUE(t.other.isActive()) << "not held";
        sinceRelease.start();
    }
    const int remaining = t.running.remainingTime();
    // At most this much of the restarted interval can have passed.
    const qint64 passed = sinceRelease.elapsed() + 2;
    EXPECT_TRUE(t.running.isActive());
    EXPECT_GE(remaining, Timers::kIntervalMs - passed);
    EXPECT_FALSE(t.idle.isActive());
}

TEST(TimerHold, ReleasedLeavesTheTimersOff)
{
    Timers t;
    {
        TimerHold hold({&t.running, &t.other});
        hold.Release();
    }
    EXPECT_FALSE(t.running.isActive());
    EXPECT_FALSE(t.other.isActive());
}

// A window's own restart gets the running ones in the order given, also
// when none ran, and only once though the hold was moved.
TEST(TimerHold, HandsTheRunningTimersToTheWindowsRestartOnce)
{
    Timers t;
    std::vector<std::vector<QTimer*>> calls;
    auto record = [&](const std::vector<QTimer*>& wereRunning) { calls.push_back(wereRunning); };
    {
        TimerHold first({&t.other, &t.idle, &t.running}, record);
        TimerHold moved(std::move(first));
        EXPECT_TRUE(calls.empty());
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<QTimer*>{&t.other, &t.running}));
    EXPECT_FALSE(t.running.isActive()) << "the restart decides";

    {
        TimerHold none({&t.idle}, record);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].empty());
}

} // namespace
