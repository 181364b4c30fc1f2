/*
 * Checks the rules of tMemoSeries without a window: how a sequence is drawn, when an answer is
 * taken, and how the length follows the results. A Fixture starts a series on its own record, a
 * ScriptedRandom supplies the draws, and RunTrial plays one trial from StartTrial to Evaluate. The
 * length changes at the end of a block of two trials: two right raise it, two wrong lower it, one
 * of each leaves it. The tests then read the series' public fields and the tBmpSndStat that the
 * series fills.
 */
#include "span/tMemoSeries.h"
#include "span/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

// One trial as the window runs it: start, present every item, click the
// items (the right ones, or the last one changed), evaluate.
bool RunTrial(tMemoSeries& s, bool answerRight)
{
    EXPECT_TRUE(s.StartTrial());
    for (int k = 1; k <= s.CurrentLength; ++k)
        s.PresentItem(k);
    s.EndPresentation();
    // Copied, because the wrong answer is made by changing one item while Sequence must stay as
    // the target.
    std::vector<int> answer = s.Sequence;
    // Moving the last item on by one, wrapping at kItemCount, gives an answer that is surely wrong
    // but still made of valid items and of full length, so the trial completes.
    if (!answerRight)
        answer.back() = (answer.back() + 1) % tMemoSeries::kItemCount;
    // EnterItem returns true for the item that fills the last slot, so after the loop this holds
    // the result of the final click.
    bool complete = false;
    for (int item : answer)
        complete = s.EnterItem(item);
    EXPECT_TRUE(complete);
    return s.Evaluate();
}

// The series writes to stat through the pointer given here, long after StartSeries has returned.
// stat is declared before s and so outlives it.
struct Fixture {
    explicit Fixture(int start, int trials = 30) { s.StartSeries(3, trials, start, 2, 15, &stat); }
    tBmpSndStat stat;
    tMemoSeries s;
};

} // namespace

TEST(MemoSeries, StartClampsTheStoredLength)
{
    // A stored length is held between 1 and 17. The bounds 2 and 15 passed to StartSeries do not
    // touch it: 1 and 17 both stay as they are and matter only when a block ends.
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {1, 1}, {9, 9}, {17, 17}, {18, 17}, {40, 17}};
    for (auto [stored, expected] : cases) {
        tBmpSndStat stat;
        tMemoSeries s;
        // Set to a used value first, so that the 1 expected below can come only from StartSeries.
        s.NextSlot = 4;
        s.StartSeries(1, 10, stored, 2, 15, &stat);
        EXPECT_EQ(s.CurrentLength, expected) << stored;
        EXPECT_EQ(stat.MinLength, expected);
        EXPECT_EQ(stat.MaxLength, expected);
        EXPECT_EQ(stat.SafeLength, kMissing);
        EXPECT_EQ(s.NextSlot, 1);
        EXPECT_EQ(s.TrialNo, 0);
    }
}

TEST(MemoSeries, NoItemThreeTimesInARowAndForcedChangesCarryOn)
{
    Fixture f(5);
    // 4 4, then a third 4 is drawn again (4 refused, then 6); the run stays
    // up, so a 6 next is changed as well (-> 1), and so is a 1 (-> 8 drawn
    // naturally different ends the run).
    ScriptedRandom r({4, 4, 4, 4, 6, 6, 1, 8});
    f.s.MakeSequence();
    EXPECT_EQ(f.s.Sequence, (std::vector<int>{4, 4, 6, 1, 8}));
    // Eight draws give five items: the third, fourth and sixth are refused. An empty script shows
    // that the refused draws were replaced by new ones.
    EXPECT_TRUE(r.used());
    for (int n : r.ranges)
        EXPECT_EQ(n, 10);
}

TEST(MemoSeries, FirstItemMayBeAnyOfTheTen)
{
    Fixture f(1);
    // The two ends of the range. The script reduces a draw modulo the range asked for, so a first
    // draw from nine instead of ten would turn 9 into 0 and fail.
    for (int first : {0, 9}) {
        ScriptedRandom r({first});
        f.s.MakeSequence();
        EXPECT_EQ(f.s.Sequence, std::vector<int>{first});
    }
}

TEST(MemoSeries, GeneratedSequencesKeepTheRuleOverManyDraws)
{
    ScriptedRandom r;
    Fixture f(17);
    for (int n = 0; n < 1000; ++n) {
        f.s.MakeSequence();
        const auto& q = f.s.Sequence;
        ASSERT_EQ(q.size(), 17u);
        // Starts at 2 because the rule looks two items back; a pair of equal items is allowed.
        for (std::size_t i = 2; i < q.size(); ++i)
            ASSERT_FALSE(q[i] == q[i - 1] && q[i] == q[i - 2]);
    }
}

TEST(MemoSeries, SequenceTextsAndAnswerPhase)
{
    Fixture f(3);
    // Items count from 0 but their texts from 1, each followed by a space: 2, 9, 0 reads "3 10 1
    // ".
    ScriptedRandom r({2, 9, 0});
    EXPECT_FALSE(f.s.EnterItem(2)); // before the first trial
    ASSERT_TRUE(f.s.StartTrial());
    EXPECT_EQ(f.s.TrialNo, 1);
    EXPECT_FALSE(f.s.EnterItem(2)); // presentation
    EXPECT_EQ(f.s.PresentItem(1), 2);
    EXPECT_EQ(f.s.PresentItem(2), 9);
    EXPECT_EQ(f.s.PresentItem(3), 0);
    EXPECT_EQ(f.s.TargetSequence, "3 10 1 ");
    f.s.EndPresentation();
    EXPECT_EQ(f.s.AnswerLength, 3);
    // False here means "not complete yet", not "refused": the item is taken and NextSlot moves to
    // 2.
    EXPECT_FALSE(f.s.EnterItem(4));
    EXPECT_EQ(f.s.NextSlot, 2);
    f.s.ClearEntry(); // ">> Neu eingeben >>"
    EXPECT_EQ(f.s.NextSlot, 1);
    EXPECT_EQ(f.s.AnswerSequence, "");
    EXPECT_FALSE(f.s.EnterItem(2));
    EXPECT_FALSE(f.s.EnterItem(9));
    EXPECT_TRUE(f.s.EnterItem(0));
    EXPECT_FALSE(f.s.EnterItem(0)); // complete: nothing more is taken
    EXPECT_EQ(f.s.AnswerSequence, "3 10 1 ");
    EXPECT_TRUE(f.s.Evaluate());
    EXPECT_FALSE(f.s.EnterItem(2)); // after the evaluation
}

TEST(MemoSeries, TenDoesNotMatchOneFollowedByZero)
{
    // The texts keep items apart: items 0 and 9 ("1 10 ") differ from 9 and 0.
    EXPECT_NE(tMemoSeries::ItemText(0) + tMemoSeries::ItemText(9), tMemoSeries::ItemText(9) + tMemoSeries::ItemText(0));
}

TEST(MemoSeries, BlockRuleWithBoundsTwoAndFifteen)
{
    // results holds one letter per trial, R right and W wrong, read in pairs as blocks. next is
    // the start length worked out from safe for a later series.
    struct Case {
        const char* name;
        int start;
        const char* results;
        int length;
        int safe;
        int next;
    };
    // In "RWRWWRWR" the two W in the middle belong to different blocks, so the length stays 6.
    // "WWWW" from 6 is two blocks: 6 to 5, then 5 to 4. At length 1 two wrong trials neither
    // shrink it nor lift it to the bound 2.
    const Case cases[] = {
        {"new user grows to 2", 1, "RR", 2, 1, 1},
        {"at 2 wrong wrong stays", 2, "WW", 2, kMissing, 1},
        {"at 1 wrong wrong stays", 1, "WW", 1, kMissing, 1},
        {"at 15 right right stays", 15, "RR", 15, 15, 14},
        {"above the upper bound no growth", 17, "RR", 17, 17, 16},
        {"wrong wrong shrinks", 6, "WWWW", 4, kMissing, 1},
        {"alternating never changes", 6, "RWRWWRWR", 6, kMissing, 1},
        {"safe 6 gives next 5", 6, "RRWW", 6, 6, 5},
        {"safe 2 gives next 1", 2, "RRWW", 2, 2, 1},
    };
    for (const auto& c : cases) {
        Fixture f(c.start);
        ScriptedRandom r;
        for (const char* p = c.results; *p; ++p)
            EXPECT_EQ(RunTrial(f.s, *p == 'R'), *p == 'R') << c.name;
        EXPECT_EQ(f.s.CurrentLength, c.length) << c.name;
        EXPECT_EQ(f.stat.SafeLength, c.safe) << c.name;
        EXPECT_EQ(tMemoSeries::NextStartLength(f.stat.SafeLength), c.next) << c.name;
    }
}

TEST(MemoSeries, MinMaxChangeOnlyAtBlockEndsAndCountsPerLength)
{
    Fixture f(5);
    ScriptedRandom r;
    RunTrial(f.s, true);
    RunTrial(f.s, true); // block at 5 -> 6
    // The length is already 6, but the maximum still shows 5, the length of the last block that
    // ended.
    EXPECT_EQ(f.stat.MaxLength, 5);
    RunTrial(f.s, false);
    EXPECT_EQ(f.stat.MaxLength, 5); // block not ended yet
    RunTrial(f.s, false);           // block at 6 -> 5
    EXPECT_EQ(f.stat.MaxLength, 6);
    RunTrial(f.s, false);
    RunTrial(f.s, false); // block at 5 -> 4
    RunTrial(f.s, true);
    EXPECT_EQ(f.stat.MinLength, 5); // 4 only counts when its block ends
    RunTrial(f.s, false);
    EXPECT_EQ(f.stat.MinLength, 4);
    // A trial counts under the length it was run with: two right in the first block and two wrong
    // in the third make 4 trials and 2 hits at 5.
    EXPECT_EQ(f.stat.TrialsPerLength[5], 4);
    EXPECT_EQ(f.stat.HitsPerLength[5], 2);
    EXPECT_EQ(f.stat.TrialsPerLength[6], 2);
    EXPECT_EQ(f.stat.HitsPerLength[6], 0);
    EXPECT_EQ(f.stat.TrialsPerLength[4], 2);
    EXPECT_EQ(f.stat.HitsPerLength[4], 1);
}

TEST(MemoSeries, TrialStartAfterTheLastTrialFinishes)
{
    Fixture f(2, 2);
    ScriptedRandom r;
    RunTrial(f.s, true);
    RunTrial(f.s, false);
    EXPECT_FALSE(f.s.Finished);
    // The series ends when a third trial is asked for, not when the second is evaluated. The
    // refused start leaves TrialNo at 2.
    EXPECT_FALSE(f.s.StartTrial());
    EXPECT_TRUE(f.s.Finished);
    EXPECT_EQ(f.s.TrialNo, 2);
}

TEST(MemoSeries, NextStartLength)
{
    // One below the safe length, but at least 1. The upper bound 15 plays no part: 17 gives 16.
    const std::pair<int, int> cases[] = {{kMissing, 1}, {0, 1}, {1, 1}, {2, 1}, {6, 5}, {15, 14}, {17, 16}};
    for (auto [safe, next] : cases)
        EXPECT_EQ(tMemoSeries::NextStartLength(safe), next) << safe;
}
