#include "platform/media/FrameWait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kRate = 44100;

// A wait that never returns would hang the test: past this, the position
// gives in and the test fails on the time taken.
constexpr qint64 kGiveInMs = 3000;

} // namespace

// The Windows output's position moves only when the feeder (a timer of the
// same thread) hands it more: one frame short of the target, the wait must
// still let the feeder run instead of waiting out the last stretch forever.
TEST(FrameWait, APositionThatMovesOnlyInTheEventLoopIsReached)
{
    QElapsedTimer t;
    t.start();
    qint64 position = 999;
    int feeds = 0;
    QTimer feeder;
    feeder.setInterval(20);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        ++feeds;
        position += kRate / 100;
    });
    feeder.start();
    FrameWaitSource source;
    source.heard = [&] { return t.elapsed() > kGiveInMs ? qint64(1000) : position; };
    source.alive = [] { return true; };
    source.held = [] { return false; };
    source.sampleRate = kRate;
    EXPECT_TRUE(WaitForFrame(source, 1000, 20, true));
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_GE(feeds, 1);
}

// A position that moves with the clock (the PulseAudio output's) is met on
// time: not before the frame is heard, and not long after.
TEST(FrameWait, APositionMovingWithTheClockIsMetOnTime)
{
    QElapsedTimer t;
    t.start();
    const qint64 due = kRate * 30 / 1000; // 30 ms in
    FrameWaitSource source;
    source.heard = [&] { return t.nsecsElapsed() * kRate / 1000000000; };
    source.alive = [] { return true; };
    source.held = [] { return false; };
    source.sampleRate = kRate;
    EXPECT_TRUE(WaitForFrame(source, due, 20, true));
    const qint64 us = t.nsecsElapsed() / 1000;
    EXPECT_GE(us, 30000);
    EXPECT_LT(us, 30000 + 50000);
}

// An output given up while the wait runs (by the feeder, in the event loop)
// ends the wait at once, unsuccessfully; so does a held output that is given
// up, and a held one is waited for in the event loop even when near.
TEST(FrameWait, AnOutputGivenUpEndsTheWaitAndAHeldOneKeepsTheEventsRunning)
{
    struct Case {
        const char* name;
        bool held;
    };
    for (const Case& c : {Case{"playing", false}, Case{"held", true}}) {
        SCOPED_TRACE(c.name);
        QElapsedTimer t;
        t.start();
        bool alive = true;
        QTimer::singleShot(40, [&] { alive = false; });
        FrameWaitSource source;
        // One frame short, for good unless the wait gives in.
        source.heard = [&] { return t.elapsed() > kGiveInMs ? qint64(1000) : qint64(999); };
        source.alive = [&] { return alive; };
        source.held = [&] { return c.held; };
        source.sampleRate = kRate;
        EXPECT_FALSE(WaitForFrame(source, 1000, 20, true));
        EXPECT_GE(t.elapsed(), 40);
        EXPECT_LT(t.elapsed(), 500);
    }
}

// Between the device's steps the position moves with the clock, never past
// the next step and never back; held, it stands still.
TEST(SteppedPosition, MovesWithTheClockBetweenStepsByNoMoreThanOneStep)
{
    constexpr qint64 ms = 1000000; // in nanoseconds
    constexpr qint64 period = kRate / 100;
    TSteppedPosition p;
    struct Step {
        qint64 counted, nowNs;
        bool moving;
        qint64 expected;
    };
    const Step steps[] = {
        {0, 0, true, 0},                 // no step seen yet: as counted
        {0, 5 * ms, true, 0},            // still none
        {period, 10 * ms, true, period}, // first step: its size is learnt
        {period, 15 * ms, true, period + kRate * 5 / 1000},
        {period, 40 * ms, true, 2 * period},     // a late report: one step at most
        {3 * period, 41 * ms, true, 3 * period}, // two steps at once: the step stays one period
        {3 * period, 46 * ms, true, 3 * period + kRate * 5 / 1000},
        {3 * period, 50 * ms, false, 3 * period}, // held: as counted
        {3 * period, 80 * ms, false, 3 * period},
        {3 * period, 84 * ms, true, 3 * period + kRate * 4 / 1000}, // the clock counts from the hold's end
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nowNs / ms);
        EXPECT_EQ(p.At(s.counted, s.nowNs, kRate, s.moving), s.expected);
    }
    p.Reset();
    EXPECT_EQ(p.At(5 * period, 100 * ms, kRate, true), 5 * period);
    EXPECT_EQ(p.At(5 * period, 120 * ms, kRate, true), 5 * period); // the step is learnt anew
}
