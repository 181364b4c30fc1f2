#pragma once
// Waiting for a frame of a playing output to be heard, in the event loop:
// the window stays alive, and the code that feeds the output (a timer of the
// same thread) keeps running.
#include <QtGlobal>

#include <functional>

struct FrameWaitSource {
    // The frame heard now; it may move only when events are handled (the
    // Windows output counts what it has been handed, less what it holds).
    std::function<qint64()> heard;
    // False once the output has been given up: the wait ends unsuccessfully.
    std::function<bool()> alive;
    // True while the output is held: the wait stays in the event loop.
    std::function<bool()> held;
    int sampleRate = 0;
};

// Waits until `frame` is heard: in the event loop until shortly before it is
// due, at most `stepMs` at a time; the last stretch without events, so that
// the caller acts within a fraction of a millisecond of the frame. That
// stretch is bounded: when the frame is not heard within a little more than
// it should take, the wait goes back to the event loop, so a position that
// moves only there never holds the thread. False when the output is given
// up meanwhile.
bool WaitForFrame(const FrameWaitSource& source, qint64 frame, int stepMs, bool processUserInput);

// The heard position of an output that reports it in steps (the Windows
// output counts what the device holds, which drops by a device period at a
// time): between two reports it moves on with the clock, by no more than
// one step, the smallest seen since the last reset.
class TSteppedPosition {
public:
    void Reset();
    // `counted` as reported at `nowNs` (a steady clock); `moving` false
    // while the output is held. Never less than `counted`, never more than
    // `counted` plus one step.
    qint64 At(qint64 counted, qint64 nowNs, int sampleRate, bool moving);

private:
    qint64 counted_ = -1;
    qint64 sinceNs_ = 0;
    qint64 step_ = 0;
};
