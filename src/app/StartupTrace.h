#pragma once
// With QUORVEL_TRACE_STARTUP=1 the start prints, on the monotonic clock, the
// moments its windows are on screen, so the start can be timed from outside
// without a window system's help. Off, it costs one environment look-up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void TraceStartup(const char* what)
{
    static const bool on = [] {
        const char* v = std::getenv("QUORVEL_TRACE_STARTUP");
        return v && std::strcmp(v, "1") == 0;
    }();
    if (!on)
        return;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "quorvel-startup %s %lld\n", what, static_cast<long long>(ns.count()));
    std::fflush(stderr);
}
