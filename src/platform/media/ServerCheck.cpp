#include "platform/media/ServerCheck.h"

#ifdef QUORVEL_HAVE_PULSE_PROBE
#include "platform/pulse/AudioServerProbe.h"
#endif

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
    return ProbeAudioServer(kServerAnswerMs) == AudioServerState::Answers;
#else
    return true;
#endif
}
