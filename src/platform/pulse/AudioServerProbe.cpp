/*
 * Finds out whether a PulseAudio server answers, by connecting, asking for its server information
 * and turning the loop by hand until a reply, a failure or the deadline. The callback and the loop
 * share one Conversation, whose destructor cleans up on each return. All of it runs on the calling
 * thread, which is blocked meanwhile.
 */
#include "platform/pulse/AudioServerProbe.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <cerrno>
#include <chrono>

namespace {
// Everything libpulse hands out is freed however the question ends.
struct Conversation {
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = nullptr;
    pa_operation* question = nullptr;
    bool replied = false;

    ~Conversation()
    {
        // The question goes before the context and the context before the loop, because each still
        // uses the next one while it is being taken down.
        if (question) {
            pa_operation_cancel(question);
            pa_operation_unref(question);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_mainloop_free(loop);
    }
};

void onServerInfo(pa_context*, const pa_server_info*, void* userdata)
{
    // Called from pa_mainloop_dispatch. The arrival of a reply is all that matters, so its content
    // isn't looked at.
    static_cast<Conversation*>(userdata)->replied = true;
}
} // namespace

AudioServerState ProbeAudioServer(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    Conversation c;
    if (!c.loop)
        return AudioServerState::Absent;
    c.context = pa_context_new(pa_mainloop_get_api(c.loop), "Quorvel");
    if (!c.context || pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return AudioServerState::Absent;

    // The connection's handshake and one round trip: a server that has
    // taken the connection but stands still passes neither.
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(c.context);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
            return AudioServerState::Absent;
        // The question can only be put once the handshake is done, and the check on c.question
        // keeps later rounds from asking again.
        if (state == PA_CONTEXT_READY && !c.question) {
            c.question = pa_context_get_server_info(c.context, onServerInfo, &c);
            if (!c.question)
                return AudioServerState::Absent;
        }
        // Tested before the deadline, so a reply dispatched in the last round still counts.
        if (c.replied)
            return AudioServerState::Answers;

        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return AudioServerState::Silent;
        // The wait is in microseconds and shrinks each round: with 300 ms left it is 300000.
        // Events that don't bring the reply therefore can't extend the limit.
        if (pa_mainloop_prepare(c.loop, static_cast<int>(left.count())) < 0)
            return AudioServerState::Absent;
        // A signal that interrupts the wait is no failure of the server.
        if (pa_mainloop_poll(c.loop) < 0 && errno != EINTR)
            return AudioServerState::Absent;
        if (pa_mainloop_dispatch(c.loop) < 0)
            return AudioServerState::Absent;
    }
}
