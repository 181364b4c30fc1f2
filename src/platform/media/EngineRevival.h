#pragma once
// Qt 6.4's PulseAudio engines (one keeps the device lists, one serves the
// outputs) connect again by themselves three seconds after they have lost
// their server, but only once: when no server is listening at that moment,
// the attempt fails at once and is never repeated, so every later output
// fails to open ("das Audioausgabegerät nicht geöffnet werden konnte") until
// the program is restarted, even after the server is back. The engines are
// private objects of Qt; each is found by the one event it receives (the
// queued notice of its lost connection), their giving up by the warning they
// write, and they are asked to connect again through their own slot.

// Starts watching the engine; needs the application object. Idempotent.
void WatchAudioEngine();

// When the engine has given up and a server answers again, asks the engine
// to connect anew; true when it was asked (the caller then opens its output
// once more).
bool ReviveAudioEngine();
