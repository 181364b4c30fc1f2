// Timing benchmark: the three presentations with their real intervals on the
// offscreen platform. Every onset (the moment the display changed: the paint
// of the control with a new content) is compared with its schedule, and the
// same intervals run as a bare chain of precise Qt timers give the floor.
//
//   quorvel_bench_timing <installation folder> [--sound | --sound-only]
//
// --sound adds the telephone in mode 1 (needs an audio output, e.g. the
// PulseAudio null sink of scripts/pulse-null-sink.sh): the gap between the
// end of a digit's sound and the next digit's onset.
#include "core/Globals.h"
#include "core/InstallPaths.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/ui/TWortDlg.h"
#include "platform/MediaPlayer.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TTelDlg.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

QElapsedTimer& clock0()
{
    static QElapsedTimer c;
    return c;
}
double nowMs()
{
    return static_cast<double>(clock0().nsecsElapsed()) / 1e6;
}

struct Onset {
    double ms;
    QString state;
};

// Records a control's paints that show a new content.
class OnsetRecorder : public QObject {
public:
    OnsetRecorder(QWidget* w, std::function<QString()> state) : state_(std::move(state)) { w->installEventFilter(this); }
    std::vector<Onset> onsets;
    std::function<void(const Onset&)> onNew;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            QString s = state_();
            if (onsets.empty() || s != onsets.back().state) {
                onsets.push_back({nowMs(), s});
                if (onNew)
                    onNew(onsets.back());
            }
        }
        return false;
    }

private:
    std::function<QString()> state_;
};

struct Deviations {
    std::vector<double> values; // |actual - scheduled| per interval, ms
    void add(double actual, double scheduled) { values.push_back(std::fabs(actual - scheduled)); }
    double mean() const
    {
        double s = 0;
        for (double v : values)
            s += v;
        return values.empty() ? 0 : s / static_cast<double>(values.size());
    }
    double max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// The floor: the same intervals as a chain of one-shot precise timers that
// switch each other on, an onset at every step marked as one.
Deviations floorChain(const std::vector<std::pair<int, bool>>& steps)
{
    Deviations d;
    QTimer a, b;
    for (QTimer* t : {&a, &b}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    std::size_t i = 0;
    double lastOnset = -1, scheduled = 0;
    QEventLoop loop;
    std::function<void()> next = [&] {
        if (i >= steps.size()) {
            loop.quit();
            return;
        }
        QTimer* t = (i % 2 == 0) ? &a : &b;
        t->setInterval(steps[i].first);
        t->start();
    };
    auto tick = [&] {
        scheduled += steps[i].first;
        if (steps[i].second) {
            double now = nowMs();
            if (lastOnset >= 0)
                d.add(now - lastOnset, scheduled);
            lastOnset = now;
            scheduled = 0;
        }
        ++i;
        next();
    };
    QObject::connect(&a, &QTimer::timeout, tick);
    QObject::connect(&b, &QTimer::timeout, tick);
    next();
    loop.exec();
    return d;
}

void report(const char* name, const Deviations& window, const Deviations& floor)
{
    const double ratio = floor.mean() > 0 ? window.mean() / floor.mean() : 0;
    std::printf("%s: %zu intervals, onset deviation mean %.3f ms, max %.3f ms; floor mean %.3f ms, max %.3f ms; "
                "ratio %.2f; targets mean <= 1.5 x floor: %s, max < 3 ms: %s\n",
                name, window.values.size(), window.mean(), window.max(), floor.mean(), floor.max(), ratio,
                window.mean() <= 1.5 * floor.mean() ? "yes" : "NO", window.max() < 3.0 ? "yes" : "NO");
    std::fflush(stdout);
}

bool hasDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() || c == '*'; });
}

// ---- telephone ----

struct Presentation {
    std::vector<Onset> onsets; // the digits and the hiding at the end
    std::string number;
};

// Runs `trials` presentations of `length` digits in `mode`.
std::vector<Presentation> telephoneOnsets(int mode, int length, int trials)
{
    std::vector<Presentation> out;
    for (int t = 0; t < trials; ++t) {
        TTelDlg dlg;
        tTeleStat stat;
        stat.Mode = static_cast<std::int16_t>(mode);
        dlg.SetStat(&stat);
        dlg.SetStartLength(length);
        dlg.TrialCount = 1;
        OnsetRecorder rec(dlg.Pnl, [&dlg] { return dlg.Display(); });
        bool presenting = false;
        rec.onNew = [&](const Onset& o) {
            if (hasDigit(o.state))
                presenting = true;
            else if (presenting) {
                presenting = false;
                QTimer::singleShot(0, &dlg, [&dlg] { dlg.close(); });
            }
        };
        QTimer::singleShot(50, &dlg, [&dlg] { dlg.StartPanelClick(); });
        dlg.ShowModal();
        std::vector<Onset> p;
        bool started = false;
        for (const Onset& o : rec.onsets) {
            if (hasDigit(o.state))
                started = true;
            if (started)
                p.push_back(o);
        }
        out.push_back({p, dlg.Series().TargetNumber});
    }
    return out;
}

void benchTelephoneReading()
{
    const int length = 8, trials = 2;
    const double step = 1010; // Timer3 10 ms + Timer2 1000 ms
    Deviations w;
    std::vector<std::pair<int, bool>> steps;
    for (const auto& presentation : telephoneOnsets(2, length, trials)) {
        const std::vector<Onset>& p = presentation.onsets;
        for (std::size_t i = 1; i < p.size(); ++i) {
            w.add(p[i].ms - p[i - 1].ms, step);
            steps.push_back({10, false});
            steps.push_back({1000, true});
        }
        steps.push_back({10, true});
    }
    report("telephone, mode 2 (reading)", w, floorChain(steps));
}

void benchTelephoneHearing()
{
    // Lengths of the spoken digits, to find the end of each sound.
    std::vector<double> durationMs(10, -1);
    for (int d = 0; d < 10; ++d) {
        TMediaPlayer player;
        player.SetFileName(FindFileNoCase(WavDir, std::to_string(d) + ".wav"));
        if (player.Open())
            durationMs[d] = static_cast<double>(player.DurationMs());
        else if (player.Error() == TMediaPlayer::ErrNoDevice || player.Error() == TMediaPlayer::ErrDeviceOpen) {
            std::printf("telephone, mode 1 (hearing): not measured, no audio output (%s)\n", player.ErrorText().c_str());
            return;
        }
        player.Close();
    }
    // Onset of digit k, its sound to the end, 10 ms of Timer2, 10 ms of
    // Timer3, onset of digit k + 1: the gap is what follows the sound. Any
    // delay between a digit's onset and the start of its sound on the device
    // is inside the measured gap, so this is an upper bound of the silence
    // between two digits.
    Deviations w;
    std::vector<double> gaps;
    for (const auto& presentation : telephoneOnsets(1, 6, 3)) {
        const std::vector<Onset>& p = presentation.onsets;
        for (std::size_t i = 1; i < p.size() && i <= presentation.number.size(); ++i) {
            const int digit = presentation.number[i - 1] - '0';
            const double gap = p[i].ms - p[i - 1].ms - durationMs[digit];
            gaps.push_back(gap);
            w.add(gap, 20.0);
        }
    }
    double mean = 0;
    for (double g : gaps)
        mean += g;
    mean = gaps.empty() ? 0 : mean / static_cast<double>(gaps.size());
    const auto [lo, hi] = std::minmax_element(gaps.begin(), gaps.end());
    std::printf("telephone, mode 1 (hearing): %zu gaps from the end of a digit's sound to the next onset: mean %.1f ms, "
                "min %.1f ms, max %.1f ms; mean deviation from 20 ms %.1f ms, max %.1f ms; target 20 +- 3 ms: %s\n",
                gaps.size(), mean, gaps.empty() ? 0 : *lo, gaps.empty() ? 0 : *hi, w.mean(), w.max(),
                !gaps.empty() && w.max() <= 3.0 ? "yes" : "NO");
}

// ---- sequence ----

void benchSequence()
{
    const int length = 4;
    TBMPPresentDlg dlg;
    tBmpSndStat stat;
    stat.Mode = 2;
    dlg.Mode = 2;
    dlg.SetStat(&stat);
    dlg.SetStartLength(length);
    dlg.TrialCount = 1;
    OnsetRecorder rec(dlg.Image, [&dlg] { return QString::number(dlg.Image->Picture().cacheKey()); });
    int shows = 0;
    rec.onNew = [&](const Onset& o) {
        if (o.state != "0")
            ++shows;
        else if (shows == length)
            QTimer::singleShot(0, &dlg, [&dlg] { dlg.close(); });
    };
    QTimer::singleShot(50, &dlg, [&dlg] { dlg.StartPanelClick(); });
    dlg.ShowModal();

    Deviations w;
    std::vector<std::pair<int, bool>> steps;
    std::vector<Onset> p;
    for (const Onset& o : rec.onsets)
        if (!p.empty() || o.state != "0")
            p.push_back(o);
    for (std::size_t i = 1; i < p.size(); ++i) {
        const int scheduled = p[i].state == "0" ? 3100 : 1000; // shown 3100 ms, then a 1000 ms gap
        w.add(p[i].ms - p[i - 1].ms, scheduled);
        steps.push_back({scheduled, true});
    }
    steps.insert(steps.begin(), {1000, true});
    report("sequence, mode 2 (pictures)", w, floorChain(steps));
}

// ---- words ----

void benchWords(const std::string& installDir)
{
    if (!LoadCategorySets(installDir + "std.cfg", tSetKind::Word)) {
        std::printf("words: not measured, std.cfg could not be read\n");
        return;
    }
    const int displayTime = DisplayTime;
    // Without a query dialog each presentation ends in the ready state of
    // the next exercise; the start button is clicked again for it.
    TWortDlg dlg(nullptr);
    dlg.SetExerciseCount(3);
    OnsetRecorder rec(dlg.Panel, [&dlg] { return dlg.Panel->Caption(); });
    QTimer poll;
    poll.setInterval(200);
    QObject::connect(&poll, &QTimer::timeout, [&dlg] {
        if (dlg.StartPanel->isVisible())
            dlg.StartPanelClick();
    });
    poll.start();
    dlg.ShowModal();
    poll.stop();

    Deviations w;
    std::vector<std::pair<int, bool>> steps;
    const std::vector<Onset>& p = rec.onsets;
    // From the blank after the click: word after 1000 ms, blank after the
    // display time.
    std::size_t first = 0;
    while (first < p.size() && p[first].state != " ")
        ++first;
    for (std::size_t i = first + 1; i < p.size(); ++i) {
        const bool word = !p[i].state.trimmed().isEmpty();
        // A new exercise's first blank follows a click, not a timer.
        if (p[i].state == " ")
            continue;
        const int scheduled = word ? 1000 : displayTime;
        w.add(p[i].ms - p[i - 1].ms, scheduled);
        steps.push_back({scheduled, true});
    }
    steps.insert(steps.begin(), {1000, true});
    char name[64];
    std::snprintf(name, sizeof name, "words (display %d ms, pause 1000 ms)", displayTime);
    report(name, w, floorChain(steps));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [--sound | --sound-only]\n", argv[0]);
        return 2;
    }
    const std::string option = argc > 2 ? argv[2] : "";
    const bool sound = option == "--sound" || option == "--sound-only";
    SetInstallPathsIn(fs::absolute(argv[1]).string());
    TestRun = false;
    Randomize();
    // Every question of the windows (cancel?) is answered Yes.
    SetXMsgHandler([](const std::string&, int, int buttons, int) { return buttons == mbOK ? mrOk : mrYes; });
    SetShowMessageHandler([](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    // A run that hangs ends all the same.
    QTimer::singleShot(10 * 60 * 1000, [] { std::_Exit(3); });
    clock0().start();

    if (option != "--sound-only") {
        benchTelephoneReading();
        benchSequence();
        benchWords(InstallDir);
    }
    if (sound)
        benchTelephoneHearing();
    return 0;
}
