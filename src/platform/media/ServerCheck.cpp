#include "platform/media/ServerCheck.h"

#ifdef QUORVEL_HAVE_PULSE_PROBE
#include "platform/pulse/AudioServerProbe.h"
#endif

bool AudioServerSilent()
{
#ifdef QUORVEL_HAVE_PULSE_PROBE
    return ProbeAudioServer(kServerAnswerMs) == AudioServerState::Silent;
#else
    return false;
#endif
}
