#pragma once
// Asks the sound server for a sign of life, with a time limit, before an
// output is opened. Qt's PulseAudio backend waits without limit for a server
// that accepts the connection and then never answers (a stopped or hung
// server); asked first, the program can show instead of play.

enum class AudioServerState {
    Answers, // the server replied in time
    Absent,  // no server to talk to: the backend finds no device on its own
    Silent,  // a server took the connection and did not reply in time
};

// The server PULSE_SERVER or the user's runtime folder names; no server is
// started for the question. Takes a few milliseconds when the server answers.
AudioServerState ProbeAudioServer(int timeoutMs);
