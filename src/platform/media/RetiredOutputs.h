#pragma once
// Stopped outputs live on a little before they are deleted: Qt 6.4's
// PulseAudio output can still deliver a stream callback to a sink it has
// just stopped, and deleting the sink at once lets that callback run into
// freed memory. They are held here, not by timers of their own, so that none
// is left behind when the program ends: what is still held when the
// application quits or its object goes is deleted then, once its time is up.
#include <memory>

class QAudioSink;
class QIODevice;

// Takes a stopped output and what it read its sound from (may be null).
void RetireOutput(std::unique_ptr<QAudioSink> sink, std::unique_ptr<QIODevice> source = nullptr);

// How many stopped outputs are still held.
int RetiredOutputCount();
