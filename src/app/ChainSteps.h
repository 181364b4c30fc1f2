#pragma once
// The order of the dialogs behind each door, what passes between them, and
// which records are kept. Each step is a callable that shows one dialog and
// returns its result code, so the chains run the same with windows and with
// scripted results.
#include "users/Stats.h"

#include <functional>
#include <memory>
#include <vector>

enum class KatState { Intro1, Level, Intro2, Intro3, Run, End };

// Walks the introductions of a keep-track chain: 1 goes on, 5 goes back
// (in the first introduction anything but 1 leaves). Returns Run or End.
KatState RunKeepTrackIntroductions(const std::function<int(KatState)>& show);

template <class Stat>
struct KatRunSteps {
    std::function<int(Stat&)> showExercise;
    // Fills Queries and Hits; false when there is nothing to keep.
    std::function<bool(Stat&)> fillStatistics;
    std::function<void()> showGraph;
};

// Creates the record when the exercise is about to open and keeps it only
// when the exercise was finished (result 1) and filled.
template <class Stat>
void RunKeepTrackExercise(const KatRunSteps<Stat>& steps, std::vector<std::unique_ptr<Stat>>& results,
                          double now)
{
    auto record = std::make_unique<Stat>();
    record->StartTime = now;
    record->Version = 2;
    if (steps.showExercise(*record) != 1)
        return;
    if (steps.fillStatistics(*record))
        results.push_back(std::move(record));
    if (steps.showGraph)
        steps.showGraph();
}

struct TeleChainSteps {
    std::function<int()> info;
    // Sets mode to the chosen 1..3.
    std::function<int(int& mode)> chooseMode;
    // Sets trialCount to the chosen number of trials.
    std::function<int(int& trialCount)> level;
    std::function<void()> beforeExercise;
    // Runs the series into the record; sets trialsDone.
    std::function<int(tTeleStat&, int& trialsDone)> exercise;
    // The record has joined the results and the start length is set.
    std::function<void()> kept;
    std::function<void(tTeleStat&)> showGraph;
};

// True when the chain reached its end or the first dialog was left.
bool RunTeleChainSteps(const TeleChainSteps& steps, tUser& user, tSessionResults& results, double now);

struct MemoChainSteps {
    std::function<void()> beforeInfo;
    std::function<int()> info;
    std::function<int(int& mode)> chooseMode;
    std::function<int(int& trialCount)> level;
    std::function<int(tBmpSndStat&)> exercise;
    std::function<void()> kept;
    std::function<void(tBmpSndStat&)> showGraph;
};

bool RunMemoChainSteps(const MemoChainSteps& steps, tUser& user, tSessionResults& results, double now);
