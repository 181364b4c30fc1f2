#pragma once
// A PulseAudio server of the test's own, with a null sink, named to libpulse
// through PULSE_SERVER for the life of the object; it can be stopped with
// SIGSTOP (it then keeps accepting connections and answers none) and resumed.
#include "platform/pulse/AudioServerProbe.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

inline bool HavePulseAudio()
{
    return std::system("command -v pulseaudio >/dev/null 2>&1") == 0;
}

// The sound pass (QUORVEL_REQUIRE_AUDIO=1) fails a test that cannot have its
// server instead of skipping it.
inline bool AudioRequired()
{
    const char* v = std::getenv("QUORVEL_REQUIRE_AUDIO");
    return v && std::string(v) == "1";
}

// Skips a test (from a gtest body) where pulseaudio is not installed; the
// sound pass fails it instead.
#define NEED_PULSEAUDIO()                                                                                              \
    do {                                                                                                               \
        if (!HavePulseAudio()) {                                                                                       \
            if (AudioRequired())                                                                                       \
                FAIL() << "QUORVEL_REQUIRE_AUDIO=1 but pulseaudio is not installed";                                   \
            GTEST_SKIP() << "pulseaudio is not installed";                                                             \
        }                                                                                                              \
    } while (false)

class PrivateServer {
public:
    PrivateServer()
    {
        char pattern[] = "/tmp/quorvel-probe-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        dir_ = pattern;
        socket_ = dir_ + "/native";
        start();
    }
    // A new server on the same socket, as after a restart of the user's
    // sound server; its one device is the null sink of the given name.
    bool start(const std::string& sink = "probe")
    {
        sink_ = sink;
        up_ = false;
        pid_ = fork();
        if (pid_ == 0) {
            setenv("HOME", dir_.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
            const std::string native = "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1";
            execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--disable-shm=yes", "--log-target=stderr", "--log-level=0", "--load", native.c_str(), "--load",
                   ("module-null-sink sink_name=" + sink).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
        // Up when it answers; a slow machine may take a second or two.
        for (int i = 0; i < 100 && !up_; ++i) {
            if (std::filesystem::exists(socket_))
                up_ = ProbeAudioServer(1000) == AudioServerState::Answers;
            if (!up_)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return up_;
    }
    // The server dies (also a stopped one); its socket stays behind.
    void killServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    // The server and its keep-alive stream end; the socket's folder goes
    // with the object.
    void shutDown()
    {
        if (keepAlive_ > 0) {
            ::kill(keepAlive_, SIGTERM);
            int status = 0;
            waitpid(keepAlive_, &status, 0);
            keepAlive_ = -1;
        }
        if (pid_ > 0) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    ~PrivateServer()
    {
        shutDown();
        unsetenv("PULSE_SERVER");
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    // A command of pactl against this server.
    bool pactl(const std::string& args) const
    {
        return std::system(("PULSE_SERVER=unix:" + socket_ + " pactl " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    bool up() const { return up_; }
    // A silent stream of its own keeps the null sink in real time (left to
    // itself it takes sound in large blocks, ahead of the clock).
    bool keepInRealTime()
    {
        keepAlive_ = fork();
        if (keepAlive_ == 0) {
            execlp("pacat", "pacat", "--playback", "--latency-msec=20", "--volume=0", "/dev/zero",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return pactl("suspend-sink " + sink_ + " 1") && pactl("suspend-sink " + sink_ + " 0");
    }
    void stop() { kill(pid_, SIGSTOP); }
    void resume() { kill(pid_, SIGCONT); }

private:
    std::string dir_, socket_, sink_;
    pid_t pid_ = -1;
    pid_t keepAlive_ = -1;
    bool up_ = false;
};
