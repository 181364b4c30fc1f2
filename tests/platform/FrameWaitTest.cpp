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
