/*
 * Checks the rules of tTeleSeries without the telephone window: how a number is drawn, when
 * dialled digits are taken, how the length follows the results, and which feedback sound comes
 * next. A Fixture starts a series on its own tTeleStat, a ScriptedRandom supplies the draws, and
 * RunTrial makes the calls the window would make between two trials. Results are judged in blocks
 * of two: two right lengthen the number, two wrong shorten it, a mixed block keeps it. The record
 * collects counts, extremes and the safe length, from which the next start length follows.
 */
#include "span/tTeleSeries.h"
#include "span/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

// One trial as the window runs it: a number, its presentation, the dialled
// digits (the right ones or a wrong last digit) and the evaluation.
bool RunTrial(tTeleSeries& s, bool dialRight)
{
    // The order matters: the old entry is cleared, the new number made, and the entry opened last,
    // since digits are refused while it is closed.
    s.ClearEntry();
    s.MakeNumber();
    // The caller counts the trial here; in the memo series StartTrial does it.
    ++s.TrialNo;
    s.OpenEntry();
    std::string dial = s.TargetNumber;
    // A 9 becomes 0 instead of the character after '9', which would arrive as 10, be refused by
    // EnterDigit and leave the entry incomplete.
    if (!dialRight)
        dial.back() = dial.back() == '9' ? '0' : static_cast<char>(dial.back() + 1);
    bool complete = false;
    for (char c : dial)
        complete = s.EnterDigit(c - '0');
    EXPECT_TRUE(complete);
    return s.Evaluate();
}

struct Fixture {
    // The default of 30 trials is well above the longest result string below (ten), so those
    // series do not run out of trials.
    explicit Fixture(int start, int trials = 30, int mode = 1) { s.StartSeries(mode, trials, start, &stat); }
    tTeleStat stat;
    tTeleSeries s;
};

} // namespace

TEST(TeleSeries, StartClampsTheStoredLengthAndResetsTheRecord)
{
    // A stored start length is held between 3 and 12. This is narrower than what a series may
    // reach by growing, which is 15.
    const std::pair<int, int> cases[] = {{-5, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {7, 7}, {12, 12}, {13, 12}, {99, 12}};
    for (auto [stored, expected] : cases) {
        tTeleStat stat;
        // This and the two fields below are given used values, so the checks show that StartSeries
        // resets them and does not just find them fresh.
        stat.SafeLength = 9;
        tTeleSeries s;
        s.LastRightSound = 4;
        s.BlockTrials = 1;
        s.StartSeries(2, 10, stored, &stat);
        EXPECT_EQ(s.CurrentLength, expected) << stored;
        EXPECT_EQ(stat.MinLength, expected) << stored;
        EXPECT_EQ(stat.MaxLength, expected) << stored;
        EXPECT_EQ(stat.SafeLength, kMissing);
        EXPECT_EQ(s.TrialNo, 0);
        EXPECT_EQ(s.BlockTrials, 0);
        EXPECT_EQ(s.LastRightSound, -1);
        EXPECT_EQ(s.LastWrongSound, -1);
        EXPECT_FALSE(s.Finished);
    }
}

TEST(TeleSeries, NumberBeginsWithNonZeroAndForcesChangesAfterThreeEqualDigits)
{
    Fixture f(7);
    // 4 -> first digit 5; three 5 more would make four: the fourth is drawn
    // again (5 refused, then 7); the run stays up, so the 7 drawn next is
    // changed too (7 refused, then 2), and so is the following 2 (-> 3).
    ScriptedRandom r({4, 5, 5, 5, 5, 7, 7, 7, 2, 2, 3, 9});
    f.s.MakeNumber();
    EXPECT_EQ(f.s.TargetNumber, "5557239");
    EXPECT_EQ(f.s.NumberLength, 7);
    // Twelve draws make seven digits; the other five were refused and drawn again.
    EXPECT_TRUE(r.used());
    ASSERT_FALSE(r.ranges.empty());
    // The first digit is drawn from nine values and raised by one, giving 1 to 9, so a number
    // cannot begin with 0. Later digits use the full ten.
    EXPECT_EQ(r.ranges[0], 9);
    for (std::size_t i = 1; i < r.ranges.size(); ++i)
        EXPECT_EQ(r.ranges[i], 10);
}

TEST(TeleSeries, FirstDrawZeroGivesDigitOne)
{
    Fixture f(3);
    // Just the first draw is shifted: 0, 0, 0 gives 1, 0, 0.
    ScriptedRandom r({0, 0, 0});
    f.s.MakeNumber();
    EXPECT_EQ(f.s.TargetNumber, "100");
}

TEST(TeleSeries, GeneratedNumbersKeepTheRulesOverManyDraws)
{
    ScriptedRandom r; // fixed generator behind
    // These are the lengths a series can start with, so each is reached directly, without trials.
    // The one generator runs on through the loop, so the lengths do not repeat the same draws.
    for (int len = 3; len <= 12; ++len) {
        Fixture f(len);
        for (int n = 0; n < 300; ++n) {
            f.s.MakeNumber();
            const std::string& t = f.s.TargetNumber;
            ASSERT_EQ(t.size(), std::size_t(len));
            ASSERT_NE(t[0], '0');
            // Three equal digits in a row are allowed, four are not; hence the check looks three
            // back and starts at index 3.
            for (std::size_t i = 3; i < t.size(); ++i)
                ASSERT_FALSE(t[i] == t[i - 1] && t[i] == t[i - 2] && t[i] == t[i - 3]) << t;
        }
    }
}

TEST(TeleSeries, EntryTakesDigitsOnlyWhileOpen)
{
    Fixture f(3);
    ScriptedRandom r({1, 2, 3});
    EXPECT_FALSE(f.s.EnterDigit(2)); // before the first trial
    f.s.MakeNumber();
    EXPECT_EQ(f.s.TargetNumber, "223");
    EXPECT_FALSE(f.s.EnterDigit(2)); // presentation still running
    EXPECT_EQ(f.s.EnteredCount, 0);
    f.s.OpenEntry();
    f.s.Busy = true;
    EXPECT_FALSE(f.s.EnterDigit(2)); // evaluation running
    f.s.Busy = false;
    // EnterDigit returns false both for a refused digit and for one taken before the number is
    // full. EnteredDigits below tells them apart: the 2 is in, the 10 is not.
    EXPECT_FALSE(f.s.EnterDigit(2));
    EXPECT_FALSE(f.s.EnterDigit(10)); // not a digit
    EXPECT_EQ(f.s.EnteredDigits, "2");
    f.s.ClearEntry(); // "Auflegen"
    EXPECT_EQ(f.s.EnteredCount, 0);
    // ClearEntry empties the entry but leaves it open, so dialling starts again without another
    // OpenEntry.
    EXPECT_FALSE(f.s.EnterDigit(2));
    EXPECT_FALSE(f.s.EnterDigit(2));
    EXPECT_TRUE(f.s.EnterDigit(3));
    EXPECT_FALSE(f.s.EnterDigit(4)); // complete
    EXPECT_EQ(f.s.EnteredDigits, "223");
    EXPECT_TRUE(f.s.Evaluate());
    EXPECT_FALSE(f.s.EnterDigit(1)); // closed after the evaluation
}

TEST(TeleSeries, BlockRule)
{
    struct Case {
        const char* name;
        int start;
        const char* results; // R right, W wrong
        int length;
        int safe;
        int next;
    };
    // Blocks do not overlap: in "RWWR" the two W lie in different blocks and 5 stays. "RRRRWWWW"
    // from 8 climbs to 10 with 9 as the last length solved, then falls back to 8; safe keeps 9 and
    // the next start is 8. From 12, three right blocks reach 15 and two more change nothing.
    const Case cases[] = {
        {"right right grows", 5, "RR", 6, 5, 4},
        {"then wrong wrong shrinks, safe stays", 5, "RRWW", 5, 5, 4},
        {"one of two keeps", 5, "RWWR", 5, kMissing, 3},
        {"alternating never changes", 6, "RWRWRWRWRW", 6, kMissing, 3},
        {"wrong wrong at 3 stays 3", 3, "WWWW", 3, kMissing, 3},
        {"wrong wrong shrinks", 6, "WWWW", 4, kMissing, 3},
        {"stops at 15", 12, "RRRRRRRRRR", 15, 15, 14},
        {"safe is the largest", 8, "RRRRWWWW", 8, 9, 8},
        {"half block at the end counts nothing", 4, "RRR", 5, 4, 3},
    };
    for (const auto& c : cases) {
        Fixture f(c.start);
        ScriptedRandom r;
        for (const char* p = c.results; *p; ++p)
            EXPECT_EQ(RunTrial(f.s, *p == 'R'), *p == 'R') << c.name;
        EXPECT_EQ(f.s.CurrentLength, c.length) << c.name;
        EXPECT_EQ(f.stat.SafeLength, c.safe) << c.name;
        EXPECT_EQ(tTeleSeries::NextStartLength(f.stat.SafeLength), c.next) << c.name;
    }
}

TEST(TeleSeries, NextStartLengthIsOneBelowTheSafeLengthAndNeverBelowThree)
{
    // The lower limit holds for small and negative values too; 4 and 3 both lead to 3.
    const std::pair<int, int> cases[] = {{4, 3}, {9, 8}, {2, 3}, {6, 5}, {3, 3}, {1, 3}, {-999, 3}};
    for (auto [safe, next] : cases)
        EXPECT_EQ(tTeleSeries::NextStartLength(safe), next) << safe;
}

TEST(TeleSeries, CountsTrialsAndHitsPerNumberLengthAndTracksMinMax)
{
    Fixture f(5);
    ScriptedRandom r;
    RunTrial(f.s, true);
    RunTrial(f.s, true);  // -> 6
    RunTrial(f.s, false); // length 6
    RunTrial(f.s, false); // -> 5
    RunTrial(f.s, false);
    RunTrial(f.s, false); // -> 4
    RunTrial(f.s, true);  // length 4
    // The length 5 is used by two separate blocks, the first right and the third wrong, which
    // together give 4 trials and 2 hits.
    EXPECT_EQ(f.stat.TrialsPerLength[5], 4);
    EXPECT_EQ(f.stat.HitsPerLength[5], 2);
    EXPECT_EQ(f.stat.TrialsPerLength[6], 2);
    EXPECT_EQ(f.stat.HitsPerLength[6], 0);
    EXPECT_EQ(f.stat.TrialsPerLength[4], 1);
    EXPECT_EQ(f.stat.HitsPerLength[4], 1);
    // 4 is already the minimum although its block is half done; the memo series would wait for the
    // block's end.
    EXPECT_EQ(f.stat.MinLength, 4);
    EXPECT_EQ(f.stat.MaxLength, 6);
    // The seventh trial opens a new block, so both block counters stand at one.
    EXPECT_EQ(f.s.BlockTrials, 1);
    EXPECT_EQ(f.s.BlockCorrect, 1);
}

TEST(TeleSeries, FinishedAfterThePlannedTrials)
{
    Fixture f(3, 2);
    ScriptedRandom r;
    RunTrial(f.s, false);
    EXPECT_FALSE(f.s.Finished);
    RunTrial(f.s, true);
    // Finished is set once the last planned trial has been run, right or wrong; the memo series
    // needs one more StartTrial for that.
    EXPECT_TRUE(f.s.Finished);
}

TEST(TeleSeries, FeedbackSoundsNeverRepeatInARowAndForgetAtStart)
{
    Fixture f(3);
    // Right and wrong sounds remember their last choice separately. The nine draws split as 3 | 3,
    // 3, 5 | 5, 16 for the right sounds and 19 | 19, 0 for the wrong ones.
    ScriptedRandom r({3, 3, 3, 5, 5, 16, 19, 19, 0});
    EXPECT_EQ(f.s.NextRightSound(), 3);
    EXPECT_EQ(f.s.NextRightSound(), 5);  // 3, 3 refused
    EXPECT_EQ(f.s.NextRightSound(), 16); // 5 refused
    EXPECT_EQ(f.s.NextWrongSound(), 19);
    EXPECT_EQ(f.s.NextWrongSound(), 0); // 19 refused
    EXPECT_EQ(r.ranges.front(), 17);
    EXPECT_EQ(r.ranges.back(), 20);
    f.s.StartSeries(1, 10, 3, &f.stat);
    // 16 and 0 were the last right and wrong sounds. If StartSeries kept them, 16 would be refused
    // and 0 returned in its place.
    r.add({16, 0});
    EXPECT_EQ(f.s.NextRightSound(), 16);
    EXPECT_EQ(f.s.NextWrongSound(), 0);
}

TEST(TeleSeries, NextStartLength)
{
    // From 4 upwards the result is one below the safe length; a missing one starts at 3. 15 gives
    // 14, so the 12 that limits a stored length is applied in StartSeries, not here.
    const std::pair<int, int> cases[] = {{kMissing, 3}, {0, 3}, {3, 3}, {4, 3}, {5, 4}, {9, 8}, {15, 14}};
    for (auto [safe, next] : cases)
        EXPECT_EQ(tTeleSeries::NextStartLength(safe), next) << safe;
}
