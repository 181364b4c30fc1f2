/*
 * Asks the PulseAudio probe for the server's state and turns it into the answers the backend
 * needs; built without QUORVEL_HAVE_PULSE_PROBE, the functions return fixed values instead.
 */
#include "platform/media/ServerCheck.h"

#ifdef QUORVEL_HAVE_PULSE_PROBE
#include "platform/pulse/AudioServerProbe.h"
#endif

ServerReply AskAudioServer(int timeoutMs)
{
#ifdef QUORVEL_HAVE_PULSE_PROBE
    switch (ProbeAudioServer(timeoutMs)) {
    case AudioServerState::Answers:
        return ServerReply::Answers;
    case AudioServerState::Absent:
        return ServerReply::Absent;
    case AudioServerState::Silent:
        return ServerReply::Silent;
    }
    return ServerReply::Absent;
#else
    (void)timeoutMs;
    return ServerReply::Answers;
#endif
}

bool AudioServerSilent(int timeoutMs)
{
#ifdef QUORVEL_HAVE_PULSE_PROBE
    return ProbeAudioServer(timeoutMs) == AudioServerState::Silent;
#else
    (void)timeoutMs;
    return false;
#endif
}

bool AudioServerAnswers()
{
#ifdef QUORVEL_HAVE_PULSE_PROBE
    // An absent and a silent server both give false here; AskAudioServer tells them apart.
    return ProbeAudioServer(kServerAnswerMs) == AudioServerState::Answers;
#else
    return true;
#endif
}

bool AudioServerProbed()
{
#ifdef QUORVEL_HAVE_PULSE_PROBE
    return true;
#else
    return false;
#endif
}
