// The probe against a private PulseAudio server of the test's own: running,
// stopped with SIGSTOP (it keeps accepting connections and answers none),
// running again, and gone.
#include "platform/pulse/AudioServerProbe.h"
#include "platform/pulse/PrivatePulseServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// Whole milliseconds, cut off; the steady clock is not moved by changes to the system time.
long long msSince(Clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}
} // namespace

TEST(AudioServerProbe, TellsARunningServerFromAStoppedOneWithinTheLimit)
{
    if (!HavePulseAudio())
        GTEST_SKIP() << "pulseaudio is not installed";
    // Its destructor ends the server even when a check returns early.
    PrivateServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";

    auto t0 = Clock::now();
    EXPECT_EQ(ProbeAudioServer(1500), AudioServerState::Answers);
    EXPECT_LT(msSince(t0), 500);

    // From here connections are accepted but not answered, so the probe has to use up its 400 ms
    // limit before it reports Silent.
    server.stop();
    t0 = Clock::now();
    EXPECT_EQ(ProbeAudioServer(400), AudioServerState::Silent);
    const long long waited = msSince(t0);
    EXPECT_GE(waited, 390);
    EXPECT_LT(waited, 1400) << "the probe must not wait much beyond its limit";

    server.resume();
    EXPECT_EQ(ProbeAudioServer(1500), AudioServerState::Answers);
}

TEST(AudioServerProbe, NoServerBehindTheNameIsAbsentAtOnce)
{
    // mkdtemp writes the final name into this array, so it must be writable.
    char pattern[] = "/tmp/quorvel-probe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    setenv("PULSE_SERVER", ("unix:" + dir + "/nobody").c_str(), 1);
    const auto t0 = Clock::now();
    EXPECT_EQ(ProbeAudioServer(1500), AudioServerState::Absent);
    // Less than the 1500 ms limit, which shows that the probe did not wait it out.
    EXPECT_LT(msSince(t0), 1000);
    // The environment belongs to the whole process, so later tests would otherwise look for this
    // server too.
    unsetenv("PULSE_SERVER");
    fs::remove_all(dir);
}
