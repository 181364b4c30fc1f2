#pragma once
// One keep-track series: the plan of its exercises, the presentation
// sequence of the current exercise with its target placed at the planned
// depth, and the presentation counters. Each exercise window owns one.
#include "keeptrack/tConfig.h"
#include "keeptrack/tSampleCfg.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Draw limits: past them the plan takes its last candidate and the
// preparation falls back to depth 1, so a narrow set can never hang a series.
constexpr int kTargetDraws = 10000;
constexpr int kReplaceDraws = 10000;
constexpr int kRepairTries = 5000;
constexpr int kMaxRetries = 500;

class tKatSeries {
public:
    // Shared with the current set of the work area, so a new reading of the
    // set file cannot pull the cells away from a running series.
    std::shared_ptr<tConfig> Set;
    std::uint16_t ExerciseCount = 0;
    std::vector<tSampleCfg> Plan;
    std::uint16_t ExerciseNo = 1;
    std::vector<tCell*> Sequence; // cells of Set
    std::uint16_t ItemCount = 0;
    std::int32_t Depth = 1;
    std::string Target;
    std::uint16_t ShownCount = 0;
    std::uint16_t RetryCount = 0;
    bool Finished = false;

    // Frees the plan and the sequence when the window closes.
    void Release();
};

// Deals N exercises: depths and categories evenly in random order, a target
// per exercise that is used at most twice and never twice in a row.
void BuildPlan(tKatSeries& series, int n);
// Builds the sequence of plan entry ExerciseNo with its target as the last
// item of its category, Depth - 1 items before the end.
void PrepareExercise(tKatSeries& series);
// The next cell to present (counted in its ShownAt); nullptr when the
// sequence is complete.
tCell* NextItem(tKatSeries& series);
// Plan entries built so far whose target is text.
int CountAnswer(const tKatSeries& series, const std::string& text);
