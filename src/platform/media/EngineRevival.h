#pragma once
// Qt 6.4's PulseAudio engines (one keeps the device lists, one serves the
// outputs) connect to the sound server when they are made, and again by
// themselves three seconds after they have lost it, but only once: when no
// server is listening at that moment, the attempt fails and is never
// repeated, and an engine made while there was no server never tries at
// all. Every later output then fails ("das Audioausgabegerät nicht geöffnet
// werden konnte") until the program is restarted, even after the server is
// back. So the engines are made only once a server answers, and once they
// have lost it, they connect again when the next sound is wanted and a
// server answers, at once, not three seconds later. The engines are private
// objects of Qt: each is found by the one event it receives (the queued
// notice of its lost connection), its own attempt is found among the timers
// of its thread and taken off it, a failed attempt is known by the warning
// it writes, and an attempt is made through the engine's own slot.
#include <string>

// Starts watching the engines; needs the application object. Idempotent.
void WatchAudioEngine();

// Asked before anything that makes the engines talk to the server. False,
// with the error number (see MediaErrors) and the reason after "weil", when
// no server is there or it does not answer; nothing of Qt's sound is touched
// then. True when a server answers; engines that had lost theirs have been
// asked to connect again.
bool ReachAudioServer(int& error, std::string& reason);

// When an engine has lost its server and a server answers, asks it to
// connect anew; true when one was asked (the caller then opens its output
// once more).
bool ReviveAudioEngine();
