// Sound benchmark: measures the sounds where they are heard. It starts a
// private PulseAudio server (its own runtime folder and socket, a null sink
// kept in real time by a silent stream), records the sink's monitor with
// parec, runs the real windows (telephone in modes 1 and 3, sequence in
// mode 1) against that server, finds every played file in the recording by
// cross-correlation with the installed WAV, and prints the gaps and onsets
// with their targets.
//
//   quorvel_bench_sound <installation folder> [--trials N]
//   quorvel_bench_sound <installation folder> [--trials N] --player CMD...
//
// With --player the windows are not run here: CMD (the Windows build of this
// bench under Wine, say) runs them against the private server and prints
// what it showed and asked for on its standard output, one event a line;
// the recording and its analysis are the same. The Windows build is only
// that player: it prints "clock" lines first so that its clock can be tied
// to this one by the moment each line arrives.
//
// The recording's clock is tied to the program's by the moment each block
// of it arrives: frame f was rendered no later than (arrival - frames after
// it), and the earliest such bound over the whole recording is taken.
#include "core/Globals.h"
#include "core/InstallPaths.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "platform/MediaPlayer.h"
#include "platform/media/AudioPlayer.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TTelDlg.h"
#include "widgets/TPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 44100; // the null sink's and the recording's rate

double secondsOf(Clock::time_point t)
{
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

#ifndef _WIN32
// ---- child processes ----

pid_t spawn(const std::vector<std::string>& args, int stdoutFd = -1, bool keepStderr = false)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (!keepStderr)
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

int run(const std::vector<std::string>& args)
{
    pid_t pid = spawn(args);
    if (pid < 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

// A user-mode PulseAudio server of our own: nothing of the system's server
// (if any) is touched, and nothing else plays into its sink.
struct PrivateServer {
    std::string dir, socket;
    pid_t server = -1, keepAlive = -1;

    bool start()
    {
        char tmpl[] = "/tmp/quorvel-sound-bench-XXXXXX";
        if (!mkdtemp(tmpl))
            return false;
        dir = tmpl;
        socket = dir + "/native";
        fs::create_directories(dir + "/runtime");
        fs::permissions(dir + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir + "/runtime/pulse").c_str(), 1);
        setenv("PULSE_STATE_PATH", (dir + "/state").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        server =
            spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--system=no",
                   "--log-target=file:" + dir + "/pulse.log",
                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                   "--load=module-null-sink sink_name=nullsink rate=44100 channels=2", "--load=module-always-sink"});
        if (server < 0)
            return false;
        for (int i = 0; i < 100 && run({"pactl", "info"}) != 0; ++i)
            usleep(100000);
        if (run({"pactl", "info"}) != 0)
            return false;
        // Without another stream playing, a null sink renders ahead of the
        // clock; a silent stream and one suspend/resume keep it in time.
        keepAlive = spawn({"pacat", "--playback", "--latency-msec=20", "--volume=0", "/dev/zero"});
        usleep(300000);
        run({"pactl", "suspend-sink", "nullsink", "1"});
        run({"pactl", "suspend-sink", "nullsink", "0"});
        return true;
    }
    ~PrivateServer()
    {
        stop(keepAlive);
        stop(server);
        if (!dir.empty()) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }
};

// parec on the sink's monitor, mono 16 bit at the sink's rate, read by a
// thread that notes when each block arrived.
struct Recorder {
    pid_t pid = -1;
    int fd = -1;
    std::thread reader;
    std::vector<std::int16_t> samples;
    // Per block: when it arrived and the frame count after it.
    std::vector<std::pair<double, double>> arrivals;
    std::mutex lock;

    bool start()
    {
        int p[2];
        if (pipe(p) != 0)
            return false;
        pid = spawn({"parec", "--device=nullsink.monitor", "--format=s16le", "--rate=44100", "--channels=1",
                     "--latency-msec=2", "--raw"},
                    p[1]);
        close(p[1]);
        if (pid < 0)
            return false;
        fd = p[0];
        reader = std::thread([this] {
            std::vector<char> buf(4096);
            std::string carry;
            while (true) {
                const ssize_t n = read(fd, buf.data(), buf.size());
                const double now = secondsOf(Clock::now());
                if (n <= 0)
                    break;
                carry.append(buf.data(), std::size_t(n));
                std::lock_guard<std::mutex> g(lock);
                const std::size_t whole = carry.size() / 2;
                for (std::size_t i = 0; i < whole; ++i)
                    samples.push_back(std::int16_t(quint8(carry[2 * i]) | (quint8(carry[2 * i + 1]) << 8)));
                carry.erase(0, whole * 2);
                arrivals.push_back({now, double(samples.size())});
            }
        });
        // Give parec a moment to connect before anything plays.
        usleep(300000);
        return true;
    }
    void finish()
    {
        usleep(300000);
        stop(pid);
        if (reader.joinable())
            reader.join();
        if (fd >= 0)
            close(fd);
    }
    // Steady-clock time of frame 0, judged from the blocks that arrived
    // within a second of `sec`: the server's pace may waver a little, so the
    // tie is made near each moment measured.
    double originNear(double sec) const
    {
        double best = 1e300;
        for (const auto& [arrived, frames] : arrivals)
            if (std::fabs(arrived - sec) < 1.0)
                best = std::min(best, arrived - frames / kRate);
        if (best > 1e299)
            for (const auto& [arrived, frames] : arrivals)
                best = std::min(best, arrived - frames / kRate);
        return best;
    }
    // Frame of the recording that was rendered at a steady-clock time.
    double frameAt(double sec) const { return (sec - originNear(sec)) * kRate; }
};

// ---- templates and correlation ----

std::map<std::string, std::vector<float>> templates;

const std::vector<float>& templateOf(const std::string& file)
{
    auto it = templates.find(file);
    if (it != templates.end())
        return it->second;
    std::vector<float> t;
    QFile f(QString::fromStdString(FindFileNoCase(WavDir, file)));
    QAudioFormat fmt, mono;
    QByteArray pcm;
    if (f.open(QIODevice::ReadOnly) && TAudioPlayer::DecodeWav(f.readAll(), fmt, pcm)) {
        mono.setSampleRate(kRate);
        mono.setChannelCount(1);
        mono.setSampleFormat(QAudioFormat::Float);
        const QByteArray out = TAudioPlayer::ConvertPcm(pcm, fmt, mono);
        t.resize(std::size_t(out.size() / 4));
        std::memcpy(t.data(), out.constData(), t.size() * 4);
    }
    return templates[file] = std::move(t);
}

struct Found {
    double frame = -1; // onset in the recording
    double score = 0;  // normalised correlation at the onset
    double lengthFrames = 0;
};

// The onset of `file` in the recording within +-searchMs of a guess: the
// lag of the greatest normalised cross-correlation, refined to a fraction
// of a frame by a parabola through the peak.
Found locate(const std::vector<std::int16_t>& rec, const std::string& file, double guessFrame, double searchMs)
{
    const std::vector<float>& t = templateOf(file);
    Found best;
    best.lengthFrames = double(t.size());
    if (t.empty())
        return best;
    // The first 150 ms of the sound are enough to place it and keep the
    // search fast.
    const std::size_t n = std::min<std::size_t>(t.size(), kRate * 150 / 1000);
    double tEnergy = 0;
    for (std::size_t i = 0; i < n; ++i)
        tEnergy += double(t[i]) * t[i];
    const long lo = std::max<long>(0, long(guessFrame - searchMs * kRate / 1000));
    const long hi = std::min<long>(long(rec.size()) - long(n), long(guessFrame + searchMs * kRate / 1000));
    std::vector<double> scores;
    for (long lag = lo; lag <= hi; ++lag) {
        double dot = 0, e = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = rec[std::size_t(lag) + i] / 32768.0;
            dot += r * t[i];
            e += r * r;
        }
        scores.push_back(e > 0 && tEnergy > 0 ? dot / std::sqrt(e * tEnergy) : 0);
    }
    if (scores.empty())
        return best;
    const std::size_t k = std::size_t(std::max_element(scores.begin(), scores.end()) - scores.begin());
    double frac = 0;
    if (k > 0 && k + 1 < scores.size()) {
        const double a = scores[k - 1], b = scores[k], c = scores[k + 1];
        const double d = a - 2 * b + c;
        if (d < 0)
            frac = 0.5 * (a - c) / d;
    }
    best.frame = double(lo) + double(k) + frac;
    best.score = scores[k];
    return best;
}

// ---- statistics ----

struct Figures {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double min() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
    double median() const
    {
        if (v.empty())
            return 0;
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

void print(const char* what, const Figures& f, const char* target, bool met)
{
    std::printf("%-58s n=%3zu  min %8.2f  median %8.2f  max %8.2f ms   target %s: %s\n", what, f.v.size(), f.min(),
                f.median(), f.max(), target,
                f.v.empty() ? "not measured"
                : met       ? "yes"
                            : "NO");
    std::fflush(stdout);
}

#endif

// ---- driving the windows ----

struct Event {
    double sec;
    std::string file;    // the sound that belongs to it
    bool display = true; // a display onset (else the moment a sound was asked for)
};

// Paints of a control that show a new content.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* w, std::function<QString()> state, std::function<void(const QString&)> onNew)
        : state_(std::move(state)), onNew_(std::move(onNew))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QString s = state_();
            if (s != last_) {
                last_ = s;
                onNew_(s);
            }
        }
        return false;
    }

private:
    std::function<QString()> state_;
    std::function<void(const QString&)> onNew_;
    QString last_;
};

// The player prints every event the moment it is noted, so that a run cut
// short still gives what it played; empty in the benchmark itself.
std::function<void(const std::string& line)> echo;

void noteEvent(const char* kind, int mode, std::size_t trial, const Event& e)
{
    if (!echo)
        return;
    char line[256];
    if (std::strcmp(kind, "digit") == 0)
        std::snprintf(line, sizeof line, "digit %d %zu %.6f %s", mode, trial, e.sec, e.file.c_str());
    else if (std::strcmp(kind, "feedback") == 0)
        std::snprintf(line, sizeof line, "feedback %d %.6f %s", mode, e.sec, e.file.c_str());
    else
        std::snprintf(line, sizeof line, "sequence %.6f %s", e.sec, e.file.c_str());
    echo(line);
}

struct TelephoneRun {
    std::vector<std::vector<Event>> digits; // per trial: display onset of each digit
    std::vector<Event> feedback;            // asked-for moments of dial tone and J/N sounds
};

// A telephone series in `mode`; every number is dialled back, the first
// digit wrong in every other trial so that both feedback kinds are heard.
TelephoneRun runTelephone(int mode, int trials, int length)
{
    TelephoneRun out;
    TTelDlg dlg;
    tTeleStat stat;
    stat.Mode = std::int16_t(mode);
    dlg.SetStat(&stat);
    dlg.SetStartLength(length);
    dlg.TrialCount = std::uint16_t(trials);
    int shown = 0;
    PaintWatch watch(
        dlg.Pnl, [&dlg] { return dlg.Display(); },
        [&](const QString& s) {
            const double now = secondsOf(Clock::now());
            const std::string& number = dlg.Series().TargetNumber;
            int symbols = 0;
            for (int i = 0; i < s.size(); i += 2)
                if (s[i] != '-' && s[i] != ' ')
                    ++symbols;
            if (dlg.Series().EntryIsOpen() || dlg.Series().Busy || s.contains("erbunden"))
                return;
            if (symbols == 0) {
                shown = 0;
                out.digits.emplace_back();
                return;
            }
            if (symbols == shown + 1 && symbols <= int(number.size()) && !out.digits.empty()) {
                out.digits.back().push_back({now, std::string(1, number[std::size_t(symbols - 1)]) + ".wav"});
                noteEvent("digit", mode, out.digits.size() - 1, out.digits.back().back());
                shown = symbols;
            }
        });
    QObject::connect(&dlg, &TTelDlg::FeedbackAsked, [&](const QString& name) {
        out.feedback.push_back({secondsOf(Clock::now()), name.toStdString(), false});
        noteEvent("feedback", mode, 0, out.feedback.back());
    });
    QTimer dialler;
    int trial = 0;
    QObject::connect(&dialler, &QTimer::timeout, [&] {
        if (!dlg.Series().EntryIsOpen() || dlg.Series().EnteredCount != 0 || dlg.Series().TrialNo == trial)
            return;
        trial = dlg.Series().TrialNo;
        std::string number = dlg.Series().TargetNumber;
        if (trial % 2 == 0)
            number[0] = number[0] == '9' ? '1' : char(number[0] + 1);
        // The keys follow each other as a quick hand would dial.
        for (std::size_t i = 0; i < number.size(); ++i)
            QTimer::singleShot(int(150 * (i + 1)), &dlg, [&dlg, d = number[i] - '0'] { dlg.SpeedButtonClick(d); });
    });
    dialler.start(20);
    QTimer::singleShot(300, &dlg, [&dlg] { dlg.StartPanelClick(); });
    dlg.ShowModal();
    dialler.stop();
    // A trial entry that never saw a digit (the empty display after the
    // last feedback) is dropped.
    out.digits.erase(std::remove_if(out.digits.begin(), out.digits.end(), [](const auto& v) { return v.empty(); }),
                     out.digits.end());
    return out;
}

// A sequence series in mode 1: the moment each item's position number
// appears is its display onset; the sounds are what is measured.
std::vector<Event> runSequence(int length)
{
    std::vector<Event> out;
    TBMPPresentDlg dlg;
    tBmpSndStat stat;
    stat.Mode = 1;
    dlg.Mode = 1;
    dlg.SetStat(&stat);
    dlg.SetStartLength(length);
    dlg.TrialCount = 1;
    static const char* const kSounds[] = {"Honk",  "Hahn",     "Harfe",    "Hund",  "Kuh",
                                          "Orgel", "Drumrol3", "Trompete", "Geige", "Vogel"};
    PaintWatch watch(
        dlg.pn_Trial, [&dlg] { return dlg.pn_Trial->Caption(); },
        [&](const QString& s) {
            bool ok = false;
            const int k = s.toInt(&ok);
            if (!ok || k < 1)
                return;
            const std::string& seq = dlg.Series().TargetSequence; // "i1 i2 ... " as numbers 1..10
            std::vector<int> items;
            for (std::size_t p = 0; p < seq.size();) {
                std::size_t q = seq.find(' ', p);
                if (q == std::string::npos)
                    q = seq.size();
                if (q > p)
                    items.push_back(std::stoi(seq.substr(p, q - p)));
                p = q + 1;
            }
            if (int(items.size()) >= k) {
                out.push_back({secondsOf(Clock::now()), std::string(kSounds[items[std::size_t(k - 1)] - 1]) + ".WAV"});
                noteEvent("sequence", 1, 0, out.back());
            }
            if (k == length)
                QTimer::singleShot(4200, &dlg, [&dlg] { dlg.close(); });
        });
    QTimer::singleShot(300, &dlg, [&dlg] { dlg.StartPanelClick(); });
    dlg.ShowModal();
    return out;
}

struct Runs {
    TelephoneRun hearing; // telephone, mode 1
    TelephoneRun both;    // telephone, mode 3
    std::vector<Event> sequence;
};

// The program's folders and the answers to its questions, as for a series
// run by a user who clicks "Ja"/"OK".
void setUp(const char* folder)
{
    SetInstallPathsIn(fs::absolute(folder).string());
    TestRun = false;
    Randomize();
    SetXMsgHandler([](const std::string& text, int, int buttons, int) {
        std::fprintf(stderr, "question: %s\n", text.c_str());
        return buttons == mbOK ? mrOk : mrYes;
    });
    SetShowMessageHandler([](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    QTimer::singleShot(15 * 60 * 1000, [] { std::_Exit(3); });
}

Runs runAll(int trials)
{
    Runs runs;
    runs.hearing = runTelephone(1, trials, 6);
    runs.both = runTelephone(3, trials, 6);
    runs.sequence = runSequence(4);
    return runs;
}

int trialsOf(int argc, char** argv)
{
    int trials = 4;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--trials")
            trials = std::max(2, std::atoi(argv[i + 1]));
    return trials;
}

} // namespace

#ifdef _WIN32

// The player: runs the windows and prints, one a line, what it showed and
// asked for, on its own clock:
//   clock <sec>
//   digit <mode> <trial> <sec> <file>
//   feedback <mode> <sec> <file>
//   sequence <sec> <file>
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [--trials N]\n", argv[0]);
        return 2;
    }
    const int trials = trialsOf(argc, argv);
    QApplication app(argc, argv);
    setUp(argv[1]);
    const QAudioFormat preferred = QMediaDevices::defaultAudioOutput().preferredFormat();
    std::fprintf(stderr, "output device: %s, preferred format %d Hz, %d channel(s), sample format %d\n",
                 qPrintable(QMediaDevices::defaultAudioOutput().description()), preferred.sampleRate(),
                 preferred.channelCount(), int(preferred.sampleFormat()));
    for (int i = 0; i < 20; ++i) {
        std::printf("clock %.6f\n", secondsOf(Clock::now()));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    echo = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    // A series that stalls ends the player; what it played is printed.
    QTimer::singleShot(6 * 60 * 1000, [] { std::_Exit(4); });
    runAll(trials);
    std::fflush(stdout);
    return 0;
}

#else

namespace {

// Runs the player with its standard output on a pipe and reads its events;
// their times are moved onto this process's clock by the earliest
// arrival-minus-sent of its "clock" lines.
bool runPlayer(const std::vector<std::string>& command, Runs& runs)
{
    int p[2];
    if (pipe(p) != 0)
        return false;
    // Its messages (a sound fallback's, say) are shown as they come.
    const pid_t pid = spawn(command, p[1], true);
    close(p[1]);
    if (pid < 0) {
        close(p[0]);
        return false;
    }
    double offset = 1e300;
    std::string carry;
    std::vector<std::string> lines;
    char buf[4096];
    while (true) {
        const ssize_t n = read(p[0], buf, sizeof buf);
        const double now = secondsOf(Clock::now());
        if (n <= 0)
            break;
        carry.append(buf, std::size_t(n));
        std::size_t nl;
        while ((nl = carry.find('\n')) != std::string::npos) {
            std::string line = carry.substr(0, nl);
            carry.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            double sent = 0;
            if (std::sscanf(line.c_str(), "clock %lf", &sent) == 1)
                offset = std::min(offset, now - sent);
            else
                lines.push_back(line);
        }
    }
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (offset > 1e299) {
        std::fprintf(stderr, "the player printed no clock line\n");
        return false;
    }
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string kind, file;
        int mode = 0;
        std::size_t trial = 0;
        double sec = 0;
        in >> kind;
        if (kind == "digit" && in >> mode >> trial >> sec >> file) {
            TelephoneRun& run = mode == 1 ? runs.hearing : runs.both;
            if (run.digits.size() <= trial)
                run.digits.resize(trial + 1);
            run.digits[trial].push_back({sec + offset, file});
        } else if (kind == "feedback" && in >> mode >> sec >> file) {
            (mode == 1 ? runs.hearing : runs.both).feedback.push_back({sec + offset, file, false});
        } else if (kind == "sequence" && in >> sec >> file) {
            runs.sequence.push_back({sec + offset, file});
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [--trials N] [--player CMD...]\n", argv[0]);
        return 2;
    }
    const int trials = trialsOf(argc, argv);
    std::vector<std::string> player;
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == "--player") {
            player.assign(argv + i + 1, argv + argc);
            break;
        }
    PrivateServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the private PulseAudio server did not start (pulseaudio, pactl, pacat needed)\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUp(argv[1]);

    Recorder rec;
    if (!rec.start()) {
        std::fprintf(stderr, "parec did not start\n");
        return 1;
    }
    Runs runs;
    if (player.empty()) {
        runs = runAll(trials);
    } else if (!runPlayer(player, runs)) {
        std::printf("the player did not end normally: what it printed is analysed\n");
    }
    rec.finish();
    const TelephoneRun& hearing = runs.hearing;
    const TelephoneRun& both = runs.both;
    const std::vector<Event>& sequence = runs.sequence;
    const std::vector<std::int16_t>& r = rec.samples;
    std::printf("recording: %.1f s from the private server's null-sink monitor\n", double(r.size()) / kRate);
    // How much of it is sound at all: 10 ms blocks above -60 dBFS.
    std::size_t loud = 0;
    for (std::size_t b = 0; b + 441 <= r.size(); b += 441) {
        double e = 0;
        for (std::size_t i = b; i < b + 441; ++i)
            e += double(r[i]) * r[i];
        if (e / 441 > 32768.0 * 32768.0 * 1e-6)
            ++loud;
    }
    std::printf("sound (above -60 dBFS) in %.1f s of it\n", double(loud) / 100);
    if (const char* keep = std::getenv("QUORVEL_BENCH_RECORDING")) {
        // Raw: mono, signed 16 bit little-endian, 44.1 kHz.
        QFile f(QString::fromLocal8Bit(keep));
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(r.data()), qint64(r.size() * sizeof(std::int16_t)));
    }
    if (std::getenv("QUORVEL_BENCH_TIE")) {
        const double t0 = rec.arrivals.front().first;
        for (std::size_t i = 0; i < rec.arrivals.size(); i += 50)
            std::printf("tie %.3f s: origin %.3f ms\n", rec.arrivals[i].first - t0,
                        (rec.originNear(rec.arrivals[i].first) - t0) * 1000);
    }

    auto frameOf = [&](double sec) { return rec.frameAt(sec); };
    auto ms = [](double frames) { return frames * 1000.0 / kRate; };
    const double minScore = 0.5;
    int weak = 0;

    // A player in another process (under Wine, say) has an output latency of
    // its own: found from the first digit of every trial, searched widely,
    // and added to every guess, so that the searches below stay as narrow
    // as for the windows run here.
    double shift = 0;
    if (!player.empty()) {
        Figures first;
        for (const TelephoneRun* run : {&hearing, &both})
            for (const auto& trial : run->digits)
                if (!trial.empty()) {
                    const Found f = locate(r, trial.front().file, frameOf(trial.front().sec), 400);
                    if (f.score >= minScore)
                        first.add(f.frame - frameOf(trial.front().sec));
                }
        shift = first.median();
        std::printf("player's output latency (first digit of each trial, median of %zu): %.1f ms\n", first.v.size(),
                    ms(shift));
    }

    // Digits: gaps in the output, and display minus acoustic onset.
    Figures gaps1, gaps3, sync1, sync3;
    auto digitFigures = [&](const TelephoneRun& run, Figures& gaps, Figures& sync) {
        for (const auto& trial : run.digits) {
            Found prev;
            for (const Event& e : trial) {
                Found f = locate(r, e.file, frameOf(e.sec) + shift, 60);
                if (f.score < minScore) {
                    ++weak;
                    prev = Found();
                    continue;
                }
                sync.add(ms(frameOf(e.sec) - f.frame));
                if (prev.frame >= 0)
                    gaps.add(ms(f.frame - (prev.frame + prev.lengthFrames)));
                prev = f;
            }
        }
    };
    digitFigures(hearing, gaps1, sync1);
    digitFigures(both, gaps3, sync3);
    auto within = [](const Figures& f, double lo, double hi) { return f.min() >= lo && f.max() <= hi; };
    print("telephone mode 1: pause between digits in the output", gaps1, "20 +- 0.5 ms", within(gaps1, 19.5, 20.5));
    print("telephone mode 3: pause between digits in the output", gaps3, "20 +- 0.5 ms", within(gaps3, 19.5, 20.5));
    print("telephone mode 3: digit shown minus digit heard", sync3, "+-10 ms", within(sync3, -10, 10));
    print("telephone mode 1: star shown minus digit heard", sync1, "+-10 ms", within(sync1, -10, 10));

    // Feedback: onset in the output minus the moment it was asked for.
    Figures dial, answer;
    for (const TelephoneRun* run : {&hearing, &both})
        for (const Event& e : run->feedback) {
            Found f = locate(r, e.file, frameOf(e.sec) + 0.03 * kRate + shift, 80);
            if (f.score < minScore) {
                ++weak;
                continue;
            }
            (QString::fromStdString(e.file).startsWith("Wahlton", Qt::CaseInsensitive) ? dial : answer)
                .add(ms(f.frame - frameOf(e.sec)));
        }
    print("dial tone: heard minus asked for", dial, "0..10 ms", within(dial, -2, 10));
    print("J/N sound: heard minus asked for", answer, "0..10 ms", within(answer, -2, 10));

    // Sequence: onsets 4100 ms apart (1000 ms pause + 3100 ms shown).
    Figures spacing, seqSync;
    Found prev;
    for (const Event& e : sequence) {
        Found f = locate(r, e.file, frameOf(e.sec) + shift, 60);
        if (f.score < minScore) {
            ++weak;
            prev = Found();
            continue;
        }
        seqSync.add(ms(frameOf(e.sec) - f.frame));
        if (prev.frame >= 0)
            spacing.add(ms(f.frame - prev.frame) - 4100.0);
        prev = f;
    }
    print("sequence mode 1: onset spacing minus 4100 ms", spacing, "+-1 ms", within(spacing, -1, 1));
    print("sequence mode 1: position shown minus sound heard", seqSync, "(for information)", true);
    if (weak)
        std::printf("%d sound(s) not found in the recording (correlation below %.1f)\n", weak, minScore);
    return 0;
}

#endif
