/*
 * Drives the dialogs of the exercise chains through callables and picks the next step from their
 * result codes. The keep-track walk is a loop over KatState that can go back and forth, while the
 * two span chains run straight through info, mode, level and exercise and stop at the first code
 * other than 1. Their record is created just before the exercise and joins the session results
 * only when that returns 1; then the user's next start length is stored and the optional callbacks
 * run.
 */
#include "app/ChainSteps.h"

#include "span/tMemoSeries.h"
#include "span/tTeleSeries.h"
#include "tips/TipNumbers.h"

KatState RunKeepTrackIntroductions(const std::function<int(KatState)>& show)
{
    constexpr int kNext = 1;
    constexpr int kBack = 5;
    KatState state = KatState::Intro1;
    while (state != KatState::Run && state != KatState::End) {
        int r = show(state);
        switch (state) {
        case KatState::Intro1:
            state = r == kNext ? KatState::Level : KatState::End;
            break;
        case KatState::Level:
            state = r == kNext ? KatState::Intro2 : r == kBack ? KatState::Intro1 : KatState::End;
            break;
        case KatState::Intro2:
            state = r == kNext ? KatState::Intro3 : r == kBack ? KatState::Level : KatState::End;
            break;
        case KatState::Intro3:
            state = r == kNext ? KatState::Run : r == kBack ? KatState::Intro2 : KatState::End;
            break;
        // Run and End end the loop, so neither arrives here; any unexpected state leads to End
        // instead of looping on.
        default:
            state = KatState::End;
        }
    }
    return state;
}

namespace {

// The two span chains ask for the mode, then for the number of trials; either
// window cancelled ends the chain.
template <typename Steps> bool chooseModeAndLevel(const Steps& steps, int& mode, int& trialCount)
{
    // The && keeps the level window closed when the mode window was cancelled.
    return steps.chooseMode(mode) == 1 && steps.level(trialCount) == 1;
}

} // namespace

bool RunTeleChainSteps(const TeleChainSteps& steps, tUser& user, tSessionResults& results, double now)
{
    if (steps.info() != 1)
        return true;
    int mode = 1, trialCount = 0;
    if (!chooseModeAndLevel(steps, mode, trialCount))
        return false;
    if (steps.beforeExercise)
        steps.beforeExercise();
    tips::DrawTipNumberFor(kTeleArea);

    // Owned locally until it is kept: an exercise that does not return 1 destroys it on return.
    auto record = std::make_unique<tTeleStat>();
    record->Version = 2;
    record->Mode = static_cast<std::int16_t>(mode);
    record->StartTime = now;
    record->TrialCount = static_cast<std::uint16_t>(trialCount);
    int trialsDone = 0;
    if (steps.exercise(*record, trialsDone) != 1)
        return false;
    // The mode is itself the index, so mode 1 writes element 1; a mode outside 1..kModeCount
    // leaves the start lengths alone.
    if (mode >= 1 && mode <= kModeCount)
        user.TeleStartLen[mode] = tTeleSeries::NextStartLength(record->SafeLength);
    // Taken before the move: only the pointer changes owner, the record stays where it is, so the
    // reference remains valid below.
    tTeleStat& kept = *record;
    results.TeleResults.push_back(std::move(record));
    if (steps.kept)
        steps.kept();
    // A series broken off early is kept without a graph: with 10 trials chosen and 7 done the
    // record stays in the results, but showGraph is skipped.
    if (trialsDone == kept.TrialCount && steps.showGraph)
        steps.showGraph(kept);
    return true;
}

bool RunMemoChainSteps(const MemoChainSteps& steps, tUser& user, tSessionResults& results, double now)
{
    if (steps.beforeInfo)
        steps.beforeInfo();
    if (steps.info() != 1)
        return false;
    int mode = 1, trialCount = 0;
    if (!chooseModeAndLevel(steps, mode, trialCount))
        return false;
    tips::DrawTipNumberFor(kMemoArea);

    auto record = std::make_unique<tBmpSndStat>();
    record->Mode = static_cast<std::int16_t>(mode);
    record->Version = 2;
    record->TrialCount = static_cast<std::uint16_t>(trialCount);
    record->StartTime = now;
    if (steps.exercise(*record) != 1)
        return false;
    tBmpSndStat& kept = *record;
    results.MemoResults.push_back(std::move(record));
    // Set before the graph, so that what is kept of the run is complete
    // while the graph is up.
    if (kept.Mode >= 1 && kept.Mode <= kModeCount)
        user.MemoStartLen[kept.Mode] = tMemoSeries::NextStartLength(kept.SafeLength);
    if (steps.kept)
        steps.kept();
    if (steps.showGraph)
        steps.showGraph(kept);
    return true;
}
