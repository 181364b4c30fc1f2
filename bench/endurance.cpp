// Endurance run: many test-run series of all four exercises in one process,
// through the chains' own step functions and the real exercise windows, with
// the windows' timers at their test-run speed. Built with the sanitizers
// (-DQUORVEL_SANITIZE=ON), LeakSanitizer reports any leak when the process
// ends; the resident memory is printed as the series go by.
//
//   quorvel_endurance <installation folder> [series per kind, default 200]
#include "app/ChainSteps.h"
#include "core/DateTime.h"
#include "core/Globals.h"
#include "core/InstallPaths.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "keeptrack/CategorySets.h"
#include "keeptrack/tConfig.h"
#include "keeptrack/ui/TAbfragDlg.h"
#include "keeptrack/ui/TBmpAbfragDlg.h"
#include "keeptrack/ui/TBmpKatDlg.h"
#include "keeptrack/ui/TWortDlg.h"
#include "span/ui/TBMPPresentDlg.h"
#include "span/ui/TTelDlg.h"
#include "users/Session.h"
#include "widgets/TButton.h"
#include "widgets/TPanel.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The second field of statm counts resident pages, so it is multiplied by the page size in kB:
// with 4096-byte pages, 25000 pages give 100000 kB. If the file can't be read, the result is 0.
long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Acts on whatever window is up, every few milliseconds, as a user who
// always knows the answer.
class Driver {
public:
    // The timer ticks inside the event loop of the modal window that is open, so a Driver must
    // exist before ShowModal is called. As a local of the run functions it stops with them. timer_
    // is declared after act_ and so destroyed first; no tick can reach a destroyed act_.
    explicit Driver(std::function<void()> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { act_(); });
        timer_.start();
    }

private:
    std::function<void()> act_;
    QTimer timer_;
};

int runTelephone(TTelDlg& dlg, tTeleStat& stat, int trialCount, int& trialsDone)
{
    dlg.SetStat(&stat);
    dlg.SetStartLength(-1);
    dlg.TrialCount = static_cast<std::uint16_t>(trialCount);
    Driver driver([&dlg] {
        // Ticks that come before the window is up, or while another modal window is in front of
        // it, do nothing.
        if (QApplication::activeModalWidget() != &dlg)
            return;
        const tTeleSeries& s = dlg.Series();
        // Each tick does one thing at most: start a trial or dial one digit. EnteredCount is the
        // index of the next digit, so with target "4711" and two digits entered the tick presses
        // 1.
        if (dlg.StartPanel->isVisible() && !s.Busy && !s.Finished)
            dlg.StartPanelClick();
        else if (s.EntryIsOpen())
            dlg.SpeedButtonClick(s.TargetNumber[s.EnteredCount] - '0');
    });
    int r = dlg.ShowModal();
    trialsDone = dlg.TrialsDone();
    return r;
}

int runSequence(TBMPPresentDlg& dlg, tBmpSndStat& stat, int trialCount)
{
    dlg.Mode = stat.Mode;
    dlg.SetStat(&stat);
    dlg.SetStartLength(-1);
    dlg.TrialCount = static_cast<std::uint16_t>(trialCount);
    Driver driver([&dlg] {
        if (QApplication::activeModalWidget() != &dlg)
            return;
        const tMemoSeries& s = dlg.Series();
        // NextSlot counts from 1 while Sequence is indexed from 0: slot 1 clicks Sequence[0]. The
        // range check keeps slot 0 or a slot past the end from reading outside the sequence.
        if (s.AcceptsItems() && s.NextSlot >= 1 && s.NextSlot <= s.Sequence.size())
            dlg.TastClick(s.Sequence[s.NextSlot - 1]);
        else if (dlg.StartPanel->isVisible() && !s.Presenting && !s.Finished)
            dlg.StartPanelClick();
    });
    return dlg.ShowModal();
}

// Serves the word and the picture exercise alike; they differ only in how a query is answered,
// which the caller passes in.
template <class Window, class Query, class Answer>
int runKeepTrack(Window& dlg, Query& query, Answer answer)
{
    dlg.SetExerciseCount(2);
    // The query opens as a second modal window, so the active one tells whose turn it is. A tick
    // that finds the query unanswered gives an answer, and one that finds it answered confirms
    // with OK.
    Driver driver([&] {
        QWidget* active = QApplication::activeModalWidget();
        if (active == &dlg && dlg.StartPanel->isVisible())
            dlg.StartPanelClick();
        else if (active == &query && !query.Answered())
            answer(query);
        else if (active == &query)
            query.OKBtnClick();
    });
    return dlg.ShowModal();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication is built, because its constructor picks the platform. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [series per kind]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, so "abc", "0" and negative counts all become one
    // series.
    const int series = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    SetInstallPathsIn(fs::absolute(argv[1]).string());
    TestRun = true;
    Randomize();
    int messages = 0;
    std::map<std::string, int> texts;
    // Answers on the spot, so no message box waits for a click the drivers would not make. Texts
    // are tallied by their first 60 bytes; those that differ only later share one count.
    SetXMsgHandler([&](const std::string& text, int, int buttons, int) {
        ++messages;
        ++texts[text.substr(0, 60)];
        return buttons == mbOK ? mrOk : mrYes;
    });
    SetShowMessageHandler([&](const std::string& text) {
        ++messages;
        ++texts[text.substr(0, 60)];
    });

    // The detective of the run and its results, as after a login.
    tUser user;
    user.Name = "Ausdauer";
    SessionResults = std::make_unique<tSessionResults>();
    const double now = Now();

    TTelDlg tel;
    TBMPPresentDlg memo;
    // Each query is declared before the window that takes its pointer, so it is destroyed after
    // that window.
    TAbfragDlg wortQuery;
    TWortDlg wort(&wortQuery);
    TBmpAbfragDlg bildQuery;
    TBmpKatDlg bild(&bildQuery);

    QElapsedTimer clock;
    clock.start();
    long firstKb = 0;
    // Telephone, sequence, words, pictures. A count rises only when the chain reaches its
    // showGraph step.
    int finished[4] = {0, 0, 0, 0};
    for (int i = 1; i <= series; ++i) {
        // Cycles through the modes: series 1, 2, 3, 4 run in modes 1, 2, 3, 1.
        const int mode = (i - 1) % 3 + 1;
        TeleChainSteps t;
        t.info = [] { return 1; };
        t.chooseMode = [mode](int& m) {
            m = mode;
            return 1;
        };
        t.level = [](int& n) {
            n = 2;
            return 1;
        };
        t.beforeExercise = [] {};
        // The lambda captures by reference, which is fine as long as the steps are run within this
        // pass of the loop.
        t.exercise = [&](tTeleStat& stat, int& done) { return runTelephone(tel, stat, 2, done); };
        t.showGraph = [&](tTeleStat&) { ++finished[0]; };
        RunTeleChainSteps(t, user, *SessionResults, now);

        MemoChainSteps m;
        m.beforeInfo = [] {};
        m.info = [] { return 1; };
        m.chooseMode = [mode](int& md) {
            md = mode;
            return 1;
        };
        m.level = [](int& n) {
            n = 2;
            return 1;
        };
        m.exercise = [&](tBmpSndStat& stat) { return runSequence(memo, stat, 2); };
        m.showGraph = [&](tBmpSndStat&) { ++finished[1]; };
        RunMemoChainSteps(m, user, *SessionResults, now);

        // Each keep-track series reads its set file anew, as the chain does.
        LoadCategorySets("std.cfg");
        KatRunSteps<tWortKatStat> w;
        w.showExercise = [&](tWortKatStat&) {
            return runKeepTrack(wort, wortQuery, [](TAbfragDlg& q) {
                // Picks the first item whatever was asked; the run needs an answered query, not a
                // right one.
                q.ItemGroup->SetItemIndex(0);
                q.ItemGroupClick();
            });
        };
        // The set is looked up when the step runs, so "bmp.cfg" is loaded only after the word
        // series is over.
        w.fillStatistics = [](tWortKatStat& stat) { return FillKatStatistics(CurrentWordSet().get(), stat); };
        w.showGraph = [&] { ++finished[2]; };
        RunKeepTrackExercise(w, SessionResults->WortResults, now);

        LoadCategorySets("bmp.cfg");
        KatRunSteps<tBmpKatStat> b;
        b.showExercise = [&](tBmpKatStat&) {
            return runKeepTrack(bild, bildQuery, [](TBmpAbfragDlg& q) { q.Image1Click(); });
        };
        b.fillStatistics = [](tBmpKatStat& stat) { return FillKatStatistics(CurrentPictureSet().get(), stat); };
        b.showGraph = [&] { ++finished[3]; };
        RunKeepTrackExercise(b, SessionResults->BildResults, now);

        if (i == 1 || i % 25 == 0 || i == series) {
            const long kb = residentKb();
            // The baseline is taken after the first series, so what the windows and libraries load
            // once does not count as growth.
            if (i == 1)
                firstKb = kb;
            std::printf("after %d series of each kind: resident %ld kB, %.0f s, finished %d/%d/%d/%d\n", i, kb,
                        clock.elapsed() / 1000.0, finished[0], finished[1], finished[2], finished[3]);
            std::fflush(stdout);
        }
    }
    const long lastKb = residentKb();
    // Records kept in SessionResults take memory without being leaked, so their numbers are
    // printed beside the growth.
    std::printf("resident memory: first %ld kB, last %ld kB (%+ld kB); series finished: telephone %d, sequence %d, "
                "words %d, pictures %d of %d each; records kept %zu/%zu/%zu/%zu; messages %d\n",
                firstKb, lastKb, lastKb - firstKb, finished[0], finished[1], finished[2], finished[3], series,
                SessionResults->TeleResults.size(), SessionResults->MemoResults.size(),
                SessionResults->WortResults.size(), SessionResults->BildResults.size(), messages);
    for (const auto& [text, count] : texts)
        std::printf("  %dx message: %s\n", count, text.c_str());
    SessionResults.reset();
    // The exit code does not depend on the counts; a series that fell short shows only in the
    // printed figures.
    return 0;
}
