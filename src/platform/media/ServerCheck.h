#pragma once
// Asked before anything that can make Qt's audio backend talk to the sound
// server: a server that takes the connection and never answers (stopped or
// hung) would hold the backend, and with it the window, without limit.

// How long the server has to answer; as long as a playing stream may stand
// still before it counts as stalled.
constexpr int kServerAnswerMs = 1500;

// What the server does when asked: where no probe exists, it answers (the
// backend then talks to the system's audio on its own).
enum class ServerReply { Answers, Absent, Silent };
ServerReply AskAudioServer(int timeoutMs = kServerAnswerMs);

// True when the server is there and did not answer in time. Without a
// server, or where no probe exists, false: the backend then finds no device
// or talks to the system's audio on its own.
bool AudioServerSilent(int timeoutMs = kServerAnswerMs);

// True when a server answered in time; where no probe exists, true.
bool AudioServerAnswers();

// Whether the server can be asked at all (on Linux); elsewhere an output
// that stands still has only its own silence to go by.
bool AudioServerProbed();

// What the user is told then, after "weil".
inline constexpr const char* kServerSilentReason = "das Audioausgabegerät nicht reagiert";
