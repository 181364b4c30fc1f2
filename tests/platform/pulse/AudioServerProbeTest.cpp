// The probe against a private PulseAudio server of the test's own: running,
// stopped with SIGSTOP (it keeps accepting connections and answers none),
// running again, and gone.
#include "platform/pulse/AudioServerProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
long long msSince(Clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

bool HavePulseAudio()
{
    return std::system("command -v pulseaudio >/dev/null 2>&1") == 0;
}

class PrivateServer {
public:
    PrivateServer()
    {
        char pattern[] = "/tmp/quorvel-probe-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        dir_ = pattern;
        socket_ = dir_ + "/native";
        pid_ = fork();
        if (pid_ == 0) {
            setenv("HOME", dir_.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
            const std::string native = "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1";
            execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--disable-shm=yes", "--log-target=stderr", "--log-level=0", "--load", native.c_str(), "--load",
                   "module-null-sink sink_name=probe", static_cast<char*>(nullptr));
            _exit(127);
        }
        setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
        // Up when it answers; a slow machine may take a second or two.
        for (int i = 0; i < 100 && !up_; ++i) {
            if (fs::exists(socket_))
                up_ = ProbeAudioServer(1000) == AudioServerState::Answers;
            if (!up_)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~PrivateServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        unsetenv("PULSE_SERVER");
        if (!dir_.empty()) {
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }
    bool up() const { return up_; }
    void stop() { kill(pid_, SIGSTOP); }
    void resume() { kill(pid_, SIGCONT); }

private:
    std::string dir_, socket_;
    pid_t pid_ = -1;
    bool up_ = false;
};
} // namespace

TEST(AudioServerProbe, TellsARunningServerFromAStoppedOneWithinTheLimit)
{
    if (!HavePulseAudio())
        GTEST_SKIP() << "pulseaudio is not installed";
    PrivateServer server;
    ASSERT_TRUE(server.up()) << "the private PulseAudio server did not come up";

    auto t0 = Clock::now();
    EXPECT_EQ(ProbeAudioServer(1500), AudioServerState::Answers);
    EXPECT_LT(msSince(t0), 500);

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
    char pattern[] = "/tmp/quorvel-probe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    setenv("PULSE_SERVER", ("unix:" + dir + "/nobody").c_str(), 1);
    const auto t0 = Clock::now();
    EXPECT_EQ(ProbeAudioServer(1500), AudioServerState::Absent);
    EXPECT_LT(msSince(t0), 1000);
    unsetenv("PULSE_SERVER");
    fs::remove_all(dir);
}
