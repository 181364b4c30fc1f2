/*
 * Runs the exercise chains without a window: the dialogs and exercises are callbacks that return
 * scripted result codes. In these scripts 1 goes on, 5 goes back and 2 leaves. The tests then look
 * at the order of the states shown, the records that joined the results, the start lengths stored
 * in the user and the number of graphs. The Tele tests share one builder of steps and replace
 * single callbacks where they need another answer.
 */
#include "app/ChainSteps.h"
#include "core/Random.h"

#include <deque>
#include <gtest/gtest.h>

namespace {
// Answers each shown dialog with the next scripted result and records which
// state was shown.
struct Script {
    std::deque<int> results;
    std::vector<KatState> shown;
    int operator()(KatState s)
    {
        shown.push_back(s);
        // A script that has run out answers 2, since front() on an empty deque is undefined.
        int r = results.empty() ? 2 : results.front();
        if (!results.empty())
            results.pop_front();
        return r;
    }
};
} // namespace

TEST(KeepTrackChain, BackTwiceReturnsToFirstIntroductionAndBackThereEnds)
{
    // Traced: 1 leaves Intro1 for Level, 1 leads to Intro2, 5 goes back to Level, 5 back to
    // Intro1, and 2 ends there.
    Script script{{1, 1, 5, 5, 2}, {}};
    // Passed by std::ref, so that the states are recorded in this object and not in a copy of it.
    KatState end = RunKeepTrackIntroductions(std::ref(script));
    EXPECT_EQ(end, KatState::End);
    EXPECT_EQ(script.shown, (std::vector<KatState>{KatState::Intro1, KatState::Level, KatState::Intro2,
                                                   KatState::Level, KatState::Intro1}));
}

TEST(KeepTrackChain, BackInThirdIntroductionShowsSecond)
{
    // Back from Intro3 goes one introduction back, to Intro2, whereas back from Intro2 goes to
    // Level. The last two answers of 1 pass Intro2 and Intro3 again and reach Run.
    Script script{{1, 1, 1, 5, 1, 1}, {}};
    EXPECT_EQ(RunKeepTrackIntroductions(std::ref(script)), KatState::Run);
    EXPECT_EQ(script.shown, (std::vector<KatState>{KatState::Intro1, KatState::Level, KatState::Intro2,
                                                   KatState::Intro3, KatState::Intro2, KatState::Intro3}));
}

TEST(KeepTrackChain, BackInFirstIntroductionEnds)
{
    Script script{{5}, {}};
    EXPECT_EQ(RunKeepTrackIntroductions(std::ref(script)), KatState::End);
    EXPECT_EQ(script.shown.size(), 1u);
}

TEST(KeepTrackChain, RecordKeptOnlyWhenFinished)
{
    std::vector<std::unique_ptr<tWortKatStat>> results;
    int graphs = 0;
    int nextResult = 1;
    int exercise = 0;
    KatRunSteps<tWortKatStat> steps{[&](tWortKatStat& s) {
                                        // Each run writes its own number into its record, so the
                                        // kept ones can be told apart: runs 1 and 3 return 1 and
                                        // stay, run 2 returns 2 and is dropped without a graph.
                                        s.Queries[1] = static_cast<std::uint16_t>(++exercise);
                                        return nextResult;
                                    },
                                    [](tWortKatStat&) { return true; }, [&] { ++graphs; }};
    RunKeepTrackExercise(steps, results, 100.0);
    nextResult = 2;
    RunKeepTrackExercise(steps, results, 101.0);
    nextResult = 1;
    RunKeepTrackExercise(steps, results, 102.0);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Queries[1], 1);
    EXPECT_EQ(results[1]->Queries[1], 3);
    EXPECT_EQ(results[1]->StartTime, 102.0);
    EXPECT_EQ(graphs, 2);
}

namespace {
TeleChainSteps teleSteps(int safeLength, int trialsDone, int& graphs, int exerciseResult = 1)
{
    TeleChainSteps s;
    s.info = [] { return 1; };
    s.chooseMode = [](int& mode) { mode = 2; return 1; };
    s.level = [](int& count) { count = 10; return 1; };
    // Captures by value, because the callback is called after this function has returned. The
    // graph counter below is held by reference and has to outlive the steps.
    s.exercise = [=](tTeleStat& st, int& done) {
        st.SafeLength = safeLength;
        done = trialsDone;
        return exerciseResult;
    };
    s.showGraph = [&graphs](tTeleStat&) { ++graphs; };
    return s;
}
} // namespace

TEST(TeleChain, StoresStartLengthRecordAndGraphOnlyWhenAllTrialsDone)
{
    tUser user;
    tSessionResults results;
    int graphs = 0;
    EXPECT_TRUE(RunTeleChainSteps(teleSteps(4, 10, graphs), user, results, 1.0));
    EXPECT_EQ(user.TeleStartLen[2], 3);
    // Only 7 of the 10 trials are done: the record is kept and the start length becomes 9 - 1 = 8,
    // but no graph is shown, so the count stays at 1.
    EXPECT_TRUE(RunTeleChainSteps(teleSteps(9, 7, graphs), user, results, 2.0));
    EXPECT_EQ(user.TeleStartLen[2], 8);
    ASSERT_EQ(results.TeleResults.size(), 2u);
    EXPECT_EQ(results.TeleResults[0]->Mode, 2);
    EXPECT_EQ(results.TeleResults[0]->TrialCount, 10);
    EXPECT_EQ(results.TeleResults[1]->StartTime, 2.0);
    EXPECT_EQ(graphs, 1);
}

TEST(TeleChain, LeavingDialogsKeepsNothing)
{
    tUser user;
    tSessionResults results;
    int graphs = 0;
    TeleChainSteps s = teleSteps(5, 10, graphs);
    s.info = [] { return 2; };
    // Leaving the first dialog still returns true; leaving the level dialog or the exercise
    // returns false.
    EXPECT_TRUE(RunTeleChainSteps(s, user, results, 1.0));
    s = teleSteps(5, 10, graphs);
    s.level = [](int&) { return 2; };
    EXPECT_FALSE(RunTeleChainSteps(s, user, results, 1.0));
    EXPECT_FALSE(RunTeleChainSteps(teleSteps(5, 10, graphs, 2), user, results, 1.0));
    EXPECT_TRUE(results.TeleResults.empty());
    // 3 is what the new tUser began with; a kept series of safe length 5 would have stored 4.
    EXPECT_EQ(user.TeleStartLen[2], 3);
}

TEST(MemoChain, GraphAfterEveryFinishedSeriesAndStartLength)
{
    tUser user;
    tSessionResults results;
    int graphs = 0;
    // Both series share one user and one result list, so the second start length, 6 - 1 = 5,
    // replaces the first, 2 - 1 = 1, while the records add up.
    for (int safe : {2, 6}) {
        MemoChainSteps s;
        s.info = [] { return 1; };
        s.chooseMode = [](int& mode) { mode = 3; return 1; };
        s.level = [](int& count) { count = 20; return 1; };
        s.exercise = [safe](tBmpSndStat& st) { st.SafeLength = safe; return 1; };
        s.showGraph = [&graphs](tBmpSndStat&) { ++graphs; };
        EXPECT_TRUE(RunMemoChainSteps(s, user, results, 3.0));
        EXPECT_EQ(user.MemoStartLen[3], safe - 1);
    }
    EXPECT_EQ(graphs, 2);
    ASSERT_EQ(results.MemoResults.size(), 2u);
    EXPECT_EQ(results.MemoResults[0]->TrialCount, 20);
}

// The journal is written when a kept series has joined the results with
// its start length set, before the graph is shown.
TEST(Chains, KeptComesAfterTheRecordAndStartLengthAndBeforeTheGraph)
{
    tUser user;
    tSessionResults results;
    std::vector<std::string> order;
    MemoChainSteps memo;
    memo.info = [] { return 1; };
    memo.chooseMode = [](int& mode) { mode = 2; return 1; };
    memo.level = [](int& n) { n = 10; return 1; };
    memo.exercise = [](tBmpSndStat& r) { r.SafeLength = 6; return 1; };
    memo.kept = [&] {
        // The text is built from the live values at the moment of the call. "kept 1 5" can only
        // appear if the record has already joined and 6 - 1 is already stored.
        order.push_back("kept " + std::to_string(results.MemoResults.size()) + " " +
                        std::to_string(user.MemoStartLen[2]));
    };
    memo.showGraph = [&](tBmpSndStat&) { order.push_back("graph"); };
    EXPECT_TRUE(RunMemoChainSteps(memo, user, results, 1.0));

    int graphs = 0;
    TeleChainSteps tele = teleSteps(7, 10, graphs);
    tele.kept = [&] {
        order.push_back("kept " + std::to_string(results.TeleResults.size()) + " " +
                        std::to_string(user.TeleStartLen[2]));
    };
    tele.showGraph = [&](tTeleStat&) { order.push_back("graph"); };
    EXPECT_TRUE(RunTeleChainSteps(tele, user, results, 2.0));
    // A series left early keeps nothing.
    TeleChainSteps left = teleSteps(7, 10, graphs, 2);
    // The copied callback still refers to the same order list, so a wrong call would add a fifth
    // entry.
    left.kept = tele.kept;
    EXPECT_FALSE(RunTeleChainSteps(left, user, results, 3.0));
    EXPECT_EQ(order, (std::vector<std::string>{"kept 1 5", "graph", "kept 1 6", "graph"}));
}
