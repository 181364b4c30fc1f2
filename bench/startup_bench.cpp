// Start-up benchmark: the real program from process start to its title
// screen and its door screen, against a bare Qt window started the same way
// on the same display in the same run.
//
//   quorvel_bench_startup <installation folder> [rounds]
//
// Starts its own Xvfb on :97 (unless QUORVEL_BENCH_DISPLAY names a running
// display), gives the program empty documents and settings folders, and reads
// the moments the program prints with QUORVEL_TRACE_STARTUP=1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The title screen stays this long before the door screen follows.
constexpr int kTitleShowMs = 4000;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Run {
    std::map<std::string, long long> at; // event -> ns on the monotonic clock
    long long start = 0;
    bool complete = false;
};

// Starts program with env, reads "quorvel-startup <event> <ns>" lines from
// its standard error until `last` arrives (or the timeout), then kills it.
Run runUntil(const std::string& program, const std::vector<std::string>& env, const std::string& last,
             const std::string& workDir, int timeoutMs = 20000)
{
    Run run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    run.start = nowNs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string buffer;
    const long long deadline = run.start + static_cast<long long>(timeoutMs) * 1000000;
    while (!run.complete && nowNs() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char chunk[4096];
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            char event[64];
            long long ns = 0;
            if (std::sscanf(line.c_str(), "quorvel-startup %63s %lld", event, &ns) == 2) {
                run.at[event] = ns;
                if (last == event)
                    run.complete = true;
            }
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    return run;
}

double ms(long long ns)
{
    return static_cast<double>(ns) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

pid_t startXvfb(const std::string& display)
{
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        usleep(50000);
    usleep(100000);
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [rounds]\n", argv[0]);
        return 2;
    }
    const fs::path install = fs::absolute(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const fs::path quorvel = install / "Quorvel";
    const fs::path bare = fs::canonical("/proc/self/exe").parent_path() / "quorvel_bench_barewindow";
    if (!fs::exists(quorvel) || !fs::exists(bare)) {
        std::fprintf(stderr, "missing %s or %s\n", quorvel.c_str(), bare.c_str());
        return 2;
    }

    std::string display = ":97";
    pid_t xvfb = 0;
    if (const char* d = std::getenv("QUORVEL_BENCH_DISPLAY"))
        display = d;
    else
        xvfb = startXvfb(display);

    const fs::path tmp = fs::temp_directory_path() / ("quorvel-bench-" + std::to_string(getpid()));
    fs::create_directories(tmp / "runtime");
    fs::create_directories(tmp / "tmp");
    fs::permissions(tmp / "runtime", fs::perms::owner_all);
    // A temporary folder of its own keeps the single-instance socket apart
    // from any other copy of the program running on this machine.
    const std::vector<std::string> common = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                             "XDG_RUNTIME_DIR=" + (tmp / "runtime").string(),
                                             "TMPDIR=" + (tmp / "tmp").string()};

    std::vector<double> bareMs, titleMs, doorMs, mediaMs;
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        Run b = runUntil(bare.string(), common, "bare-shown", tmp.string());
        // A fresh, empty data and settings folder each round, as on the
        // first start after installation.
        const fs::path docs = tmp / ("docs" + std::to_string(r)), settings = tmp / ("settings" + std::to_string(r));
        fs::create_directories(docs);
        fs::create_directories(settings);
        std::vector<std::string> env = common;
        env.push_back("QUORVEL_TRACE_STARTUP=1");
        env.push_back("QUORVEL_DOCUMENTS_DIR=" + docs.string());
        env.push_back("QUORVEL_SETTINGS_DIR=" + settings.string());
        Run q = runUntil(quorvel.string(), env, "door-ready", install.string());
        if (!b.complete || !q.complete || !q.at.count("title-shown") || !q.at.count("media-check-end")) {
            ++failures;
            std::fprintf(stderr, "round %d incomplete (bare %d, program %d)\n", r + 1, b.complete, q.complete);
            continue;
        }
        bareMs.push_back(ms(b.at["bare-shown"] - b.start));
        titleMs.push_back(ms(q.at["title-shown"] - q.start));
        doorMs.push_back(ms(q.at["door-ready"] - q.start));
        mediaMs.push_back(ms(q.at["media-check-end"] - q.at["media-check-begin"]));
        std::printf("round %d: bare window %.1f ms, title screen %.1f ms, door screen %.1f ms, media check %.1f ms\n",
                    r + 1, bareMs.back(), titleMs.back(), doorMs.back(), mediaMs.back());
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(tmp, ec);
    if (bareMs.empty()) {
        std::printf("no complete round\n");
        return 1;
    }
    const double b = median(bareMs), t = median(titleMs), d = median(doorMs), m = median(mediaMs);
    const double budget = 1.5 * b + m;
    std::printf("median of %zu rounds: bare window %.1f ms, title screen %.1f ms (%.2f x bare), door screen ready "
                "%.1f ms (%.2f x bare), media check %.1f ms\n",
                bareMs.size(), b, t, t / b, d, d / b, m);
    std::printf("door screen set-up after the title screen's %d ms: %.1f ms\n", kTitleShowMs, d - t - kTitleShowMs);
    std::printf("title screen within 1.5 x bare + media check (%.1f ms): %s\n", budget, t <= budget ? "yes" : "NO");
    return failures == 0 ? 0 : 1;
}
