// The numbers behind the two feedback panels, from hand-made records and
// summaries.
#include "results/daily/CategoryFeedbackData.h"
#include "results/daily/SpanFeedbackData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// The values go in unchecked, so a test can hand over a missing safe length, a mode outside 1 to 3
// or an impossible length.
std::unique_ptr<tTeleStat> tele(int mode, int safe, int maxLen)
{
    auto r = std::make_unique<tTeleStat>();
    r->Mode = static_cast<std::int16_t>(mode);
    r->SafeLength = safe;
    r->MaxLength = static_cast<std::uint16_t>(maxLen);
    return r;
}

std::unique_ptr<tBmpSndStat> memo(int mode, int safe, int maxLen)
{
    auto r = std::make_unique<tBmpSndStat>();
    r->Mode = static_cast<std::int16_t>(mode);
    r->SafeLength = safe;
    r->MaxLength = static_cast<std::uint16_t>(maxLen);
    return r;
}

// Builds a record of either category exercise from question and hit counts per depth. The records
// index depths from 1 to 4 while the arrays start at 0, hence d - 1; element 0 of the record's
// arrays is not set here.
template <class R>
std::unique_ptr<R> kat(std::array<int, 4> queries, std::array<int, 4> hits)
{
    auto r = std::make_unique<R>();
    for (int d = 1; d <= 4; ++d) {
        r->Queries[d] = static_cast<std::uint16_t>(queries[d - 1]);
        r->Hits[d] = static_cast<std::uint16_t>(hits[d - 1]);
    }
    return r;
}
} // namespace

TEST(SpanFeedbackData, NothingAnywhereGivesNineAndNoValues)
{
    tSessionResults results;
    tSummary summary;
    tSpanFeedbackData d;
    // A value other than the expected 9 goes in first, so the check below proves that the
    // computation writes MaxSpan itself.
    d.MaxSpan = 0;
    ComputeSpanFeedback(d, &results, summary, 0.0, 0.0, 1.25);
    EXPECT_EQ(d.MaxSpan, 9);
    EXPECT_EQ(d.Scale, 1.25);
    EXPECT_EQ(d.TeleSessionsToday, 0);
    EXPECT_EQ(d.MemoSessionsToday, 0);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(d.TeleCountToday[m], 0);
        EXPECT_EQ(d.MemoCountToday[m], 0);
        EXPECT_EQ(d.TeleSafeToday[m], kMissingDouble);
        EXPECT_EQ(d.MemoSafeToday[m], kMissingDouble);
        EXPECT_EQ(d.TeleSafeEarlier[m], kMissingDouble);
        EXPECT_EQ(d.MemoSafeEarlier[m], kMissingDouble);
        EXPECT_EQ(d.TeleMaxEarlier[m], kMissing);
        EXPECT_EQ(d.MemoMaxEarlier[m], kMissing);
    }
}

// A null run must leave today's figures empty and still let the summary through: the earlier
// maximum 7 alone sets the scales, and the session total 3.0 arrives unchanged.
TEST(SpanFeedbackData, NoRunAtAllIsLikeAnEmptyRun)
{
    tSummary summary;
    summary.TeleMax[2] = 7;
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, nullptr, summary, 3.0, 0.0, 1.0);
    EXPECT_EQ(d.MaxSpan, 7);
    EXPECT_EQ(d.TeleSessionsToday, 0);
    EXPECT_EQ(d.TeleSessionsTotal, 3.0);
}

// The two exercises follow different counting rules: a telephone record enters the per-mode count
// only with a usable safe length, a sequence record enters it whenever its mode is known. The
// sessions-today totals count both records either way.
TEST(SpanFeedbackData, TelephoneWithoutSafeLengthIsNotCountedButSequenceIs)
{
    tSessionResults results;
    results.TeleResults.push_back(tele(1, kMissing, 4));
    results.MemoResults.push_back(memo(1, kMissing, 3));
    tSummary summary;
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.TeleSessionsToday, 1);
    EXPECT_EQ(d.TeleCountToday[1], 0);
    EXPECT_EQ(d.TeleSafeToday[1], kMissingDouble);
    EXPECT_EQ(d.MemoSessionsToday, 1);
    EXPECT_EQ(d.MemoCountToday[1], 1);
    EXPECT_EQ(d.MemoSafeToday[1], kMissingDouble);
    // The longest presented length still widens the scales.
    EXPECT_EQ(d.MaxSpan, 4);
}

// Pins down which records enter a mean, a per-mode count and a session total. Telephone mode 3
// holds 6, missing and 8, giving a mean of (6 + 8) / 2 = 7.0 and a count of 2; sequence mode 2
// holds 3, missing and 4, giving 3.5 but a count of 3.
TEST(SpanFeedbackData, MeansPerModeLeaveOutMissingValues)
{
    tSessionResults results;
    results.TeleResults.push_back(tele(1, 4, 5));
    results.TeleResults.push_back(tele(1, 5, 6));
    results.TeleResults.push_back(tele(3, 6, 7));
    results.TeleResults.push_back(tele(3, kMissing, 3));
    results.TeleResults.push_back(tele(3, 8, 9));
    results.MemoResults.push_back(memo(2, 3, 4));
    results.MemoResults.push_back(memo(2, kMissing, 2));
    results.MemoResults.push_back(memo(2, 4, 5));
    tSummary summary;
    // Element 0 of these arrays is a filler, as modes run from 1 to 3.
    summary.TeleSafeAvg = {0, 5.5, kMissingDouble, 6.25};
    summary.TeleSessions = {0, 4, 0, 2};
    summary.MemoSafeAvg = {0, kMissingDouble, 3.0, kMissingDouble};
    summary.MemoSessions = {0, 0, 7, 0};
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, &results, summary, 6.0, 7.0, 1.0);

    EXPECT_DOUBLE_EQ(d.TeleSafeToday[1], 4.5);
    EXPECT_EQ(d.TeleSafeToday[2], kMissingDouble);
    EXPECT_DOUBLE_EQ(d.TeleSafeToday[3], 7.0);
    EXPECT_EQ(d.TeleCountToday[1], 2);
    EXPECT_EQ(d.TeleCountToday[2], 0);
    EXPECT_EQ(d.TeleCountToday[3], 2);
    EXPECT_DOUBLE_EQ(d.MemoSafeToday[2], 3.5);
    EXPECT_EQ(d.MemoCountToday[2], 3);
    EXPECT_EQ(d.MemoCountToday[1], 0);
    EXPECT_EQ(d.TeleSessionsToday, 5);
    EXPECT_EQ(d.MemoSessionsToday, 3);
    // Earlier values are the summary's.
    EXPECT_EQ(d.TeleSafeEarlier[1], 5.5);
    EXPECT_EQ(d.TeleSafeEarlier[2], kMissingDouble);
    EXPECT_EQ(d.MemoSafeEarlier[2], 3.0);
    EXPECT_EQ(d.TeleSessionsEarlier[1], 4.0);
    EXPECT_EQ(d.MemoSessionsEarlier[2], 7.0);
    EXPECT_EQ(d.TeleSessionsTotal, 6.0);
    EXPECT_EQ(d.MemoSessionsTotal, 7.0);
    // This 9 comes from the longest telephone record, tele(3, 8, 9), not from the fallback for no
    // data.
    EXPECT_EQ(d.MaxSpan, 9);
}

// One row of the table below: up to four sources of a length and the scale end they should give.
// Zero leaves out a record, and kMissing leaves out an earlier maximum.
struct MaxSpanCase {
    const char* name;
    int teleRecordMax;  // 0: no telephone record
    int memoRecordMax;  // 0: no sequence record
    int teleMaxMode2;
    int memoMaxMode3;
    int expected;
};

class SpanMaxSpan : public ::testing::TestWithParam<MaxSpanCase> {};

// Each source in turn supplies the largest length. The 9 is a fallback and no lower limit: with
// only a sequence of 2 the result is 2.
TEST_P(SpanMaxSpan, IsTheLargestLengthSeenOrNine)
{
    const MaxSpanCase& c = GetParam();
    tSessionResults results;
    if (c.teleRecordMax)
        results.TeleResults.push_back(tele(1, 3, c.teleRecordMax));
    if (c.memoRecordMax)
        results.MemoResults.push_back(memo(1, 1, c.memoRecordMax));
    tSummary summary;
    summary.TeleMax[2] = c.teleMaxMode2;
    summary.MemoMax[3] = c.memoMaxMode3;
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.MaxSpan, c.expected) << c.name;
    EXPECT_EQ(d.TeleMaxEarlier[2], c.teleMaxMode2);
    EXPECT_EQ(d.MemoMaxEarlier[3], c.memoMaxMode3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanMaxSpan,
    ::testing::Values(MaxSpanCase{"nothing", 0, 0, kMissing, kMissing, 9},
                      MaxSpanCase{"today's telephone", 6, 0, kMissing, kMissing, 6},
                      MaxSpanCase{"earlier telephone wins", 6, 0, 7, kMissing, 7},
                      MaxSpanCase{"earlier sequence wins", 6, 4, 7, 12, 12},
                      MaxSpanCase{"today's sequence", 0, 17, 7, 12, 17},
                      MaxSpanCase{"short sequence only", 0, 2, kMissing, kMissing, 2},
                      MaxSpanCase{"earlier one", 0, 0, kMissing, 1, 1}));

// Modes 0, 4 and -1 lie outside 1 to 3, so such a record must not reach any per-mode slot. It
// still counts as a session, and its length 11 still widens the scales.
TEST(SpanFeedbackData, RecordOfUnknownModeCountsOnlyAsDone)
{
    tSessionResults results;
    results.TeleResults.push_back(tele(0, 5, 5));
    results.TeleResults.push_back(tele(4, 5, 11));
    results.MemoResults.push_back(memo(-1, 2, 2));
    tSummary summary;
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.TeleSessionsToday, 2);
    EXPECT_EQ(d.MemoSessionsToday, 1);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(d.TeleCountToday[m], 0);
        EXPECT_EQ(d.MemoCountToday[m], 0);
        EXPECT_EQ(d.TeleSafeToday[m], kMissingDouble);
    }
    EXPECT_EQ(d.MaxSpan, 11);
}

// Without records today's percentages stay at the missing mark rather than 0, since 0% would mean
// that every answer was wrong. The earlier percentages are taken over depth by depth, gaps
// included.
TEST(CategoryFeedbackData, NoExerciseTodayShowsSummaryOnly)
{
    tSessionResults results;
    tSummary summary;
    summary.WortHitPct = {0, 75.0, 50.0, kMissingDouble, kMissingDouble};
    summary.BildHitPct = {0, kMissingDouble, kMissingDouble, kMissingDouble, 12.5};
    tCategoryFeedbackData d;
    ComputeCategoryFeedback(d, &results, summary, 4.0, 2.0, 0.9);
    EXPECT_EQ(d.Scale, 0.9);
    EXPECT_EQ(d.WortSessionsToday, 0);
    EXPECT_EQ(d.BildSessionsToday, 0);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(d.WortPctToday[s], kMissingDouble);
        EXPECT_EQ(d.BildPctToday[s], kMissingDouble);
        EXPECT_EQ(d.WortPctEarlier[s], summary.WortHitPct[s]);
        EXPECT_EQ(d.BildPctEarlier[s], summary.BildHitPct[s]);
    }
    EXPECT_EQ(d.WortSessionsTotal, 4.0);
    EXPECT_EQ(d.BildSessionsTotal, 2.0);
}

// Hits and questions are added up per depth before dividing, so long series weigh more. For
// pictures at depth 1 that is (3 + 1) / (4 + 2) = 66.7%, whereas averaging the two records' 75%
// and 50% would give 62.5%. A depth without questions has no value, which also avoids dividing by
// zero.
TEST(CategoryFeedbackData, TodaySumsQuestionsOverAllRecords)
{
    tSessionResults results;
    results.WortResults.push_back(kat<tWortKatStat>({3, 0, 0, 0}, {2, 0, 0, 0}));
    results.BildResults.push_back(kat<tBmpKatStat>({4, 2, 0, 0}, {3, 1, 0, 0}));
    results.BildResults.push_back(kat<tBmpKatStat>({2, 0, 0, 1}, {1, 0, 0, 1}));
    tSummary summary;
    tCategoryFeedbackData d;
    ComputeCategoryFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.WortSessionsToday, 1);
    EXPECT_EQ(d.BildSessionsToday, 2);
    EXPECT_DOUBLE_EQ(d.WortPctToday[1], 200.0 / 3.0);
    EXPECT_EQ(PercentText(d.WortPctToday[1]), "67%");
    EXPECT_EQ(d.WortPctToday[2], kMissingDouble);
    EXPECT_DOUBLE_EQ(d.BildPctToday[1], 400.0 / 6.0);
    EXPECT_DOUBLE_EQ(d.BildPctToday[2], 50.0);
    EXPECT_EQ(d.BildPctToday[3], kMissingDouble);
    EXPECT_DOUBLE_EQ(d.BildPctToday[4], 100.0);
}

// The record fields hold 16 bits, but the sums must be wider: 3 * 30000 = 90000 questions would
// wrap to 24464 in 16 bits, and the 30000 hits would then exceed the questions.
TEST(CategoryFeedbackData, LongRunDoesNotWrapTheCounters)
{
    tSessionResults results;
    for (int i = 0; i < 3; ++i)
        results.WortResults.push_back(kat<tWortKatStat>({30000, 0, 0, 0}, {10000, 0, 0, 0}));
    tSummary summary;
    tCategoryFeedbackData d;
    ComputeCategoryFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(d.WortPctToday[1], 100.0 / 3.0);
}

// Exact halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. A small negative such
// as -0.3 must print 0 without a minus sign. Only the percent form turns the missing mark into
// dashes; the fixed form prints it as a plain number.
TEST(FeedbackTexts, FixedFormatAndPercent)
{
    struct Case {
        double value;
        const char* fixed;
        const char* percent;
    } cases[] = {
        {200.0 / 3.0, "67", "67%"}, {0.0, "0", "0%"},     {100.0, "100", "100%"}, {49.4, "49", "49%"},
        {-0.3, "0", "0%"},          {12.5, "12", "12%"}, {13.5, "14", "14%"},    {kMissingDouble, "-999", "--"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedNoDecimals(c.value), c.fixed) << c.value;
        EXPECT_EQ(PercentText(c.value), c.percent) << c.value;
    }
}

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kInt32Max = 2147483647;
} // namespace

// Values that no series produces, handed in as a summary that was never
// checked: they show as no value, and they neither widen the scales nor
// reach the count labels.
TEST(SpanFeedbackData, ImplausibleSummaryValuesShowAsNoValue)
{
    // Each row goes into a telephone slot and a sequence slot. The first row pairs a good maximum
    // with NaN elsewhere, so one bad field must not discard its neighbours.
    struct Case {
        const char* what;
        std::int32_t max;
        double mean, count, total;
    } cases[] = {
        {"NaN", 7, kNaN, kNaN, kNaN},
        {"+Inf", kInt32Max, kInf, kInf, kInf},
        {"-Inf", -5, -kInf, -kInf, -kInf},
        {"2^31-1", kInt32Max, kInt32Max, kInt32Max, 3.0 * kInt32Max},
        {"-5", -5, -5.0, -5.0, -5.0},
        {"length 0", 0, 0.0, 0.5, 0.5},
        {"length 99", 99, 99.0, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tSummary summary;
        summary.TeleMax[1] = summary.MemoMax[3] = c.max;
        summary.TeleSafeAvg[1] = summary.MemoSafeAvg[3] = c.mean;
        summary.TeleSessions[1] = summary.MemoSessions[3] = c.count;
        tSpanFeedbackData d;
        ComputeSpanFeedback(d, nullptr, summary, c.total, c.total, 1.0);
        // Among the rows only the maximum 7 meets this condition, so the same bounds can serve
        // both exercises although sequences may be shorter than 3.
        const bool maxOk = c.max >= 3 && c.max <= 15;
        EXPECT_EQ(d.TeleMaxEarlier[1], maxOk ? c.max : kMissing);
        EXPECT_EQ(d.MemoMaxEarlier[3], maxOk ? c.max : kMissing);
        EXPECT_EQ(d.MaxSpan, maxOk ? c.max : 9);
        EXPECT_EQ(d.TeleSafeEarlier[1], kMissingDouble);
        EXPECT_EQ(d.MemoSafeEarlier[3], kMissingDouble);
        // An unusable count becomes 0, not the missing mark, because counts are printed as plain
        // numbers in the labels.
        EXPECT_EQ(d.TeleSessionsEarlier[1], 0.0);
        EXPECT_EQ(d.MemoSessionsEarlier[3], 0.0);
        EXPECT_EQ(d.TeleSessionsTotal, 0.0);
        EXPECT_EQ(d.MemoSessionsTotal, 0.0);
    }
}

// A record is judged by its lengths: 99 and 0 are no telephone spans and 21 is no sequence span,
// which leaves one usable safe length for each exercise. The maximum 65535 is the largest a 16-bit
// field can hold and would otherwise stretch the scales beyond use.
TEST(SpanFeedbackData, TodayRecordsOutsideTheLengthsStayOutOfMeansAndScales)
{
    tSessionResults results;
    results.TeleResults.push_back(tele(1, 99, 99));
    results.TeleResults.push_back(tele(1, 0, 2));
    results.TeleResults.push_back(tele(1, 6, 7));
    results.MemoResults.push_back(memo(2, 21, 65535));
    results.MemoResults.push_back(memo(2, 4, 5));
    tSummary summary;
    tSpanFeedbackData d;
    ComputeSpanFeedback(d, &results, summary, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.TeleSafeToday[1], 6.0);
    EXPECT_EQ(d.TeleCountToday[1], 1);
    EXPECT_EQ(d.MemoSafeToday[2], 4.0);
    // Every sequence series of the mode counts as done, whatever it holds.
    EXPECT_EQ(d.MemoCountToday[2], 2);
    EXPECT_EQ(d.MaxSpan, 7);
}

TEST(CategoryFeedbackData, ImplausiblePercentagesShowAsDashes)
{
    // The last entry lies just above 100, so the upper limit is tested from both sides together
    // with the exact 100.0 stored at depth 1.
    const double stored[] = {kNaN, kInf, -kInf, kInt32Max, -5.0, 101.0, 100.0 + 1e-6};
    for (double v : stored) {
        SCOPED_TRACE(v);
        tSummary summary;
        summary.WortHitPct[2] = summary.BildHitPct[4] = v;
        summary.WortHitPct[1] = 100.0;
        tCategoryFeedbackData d;
        ComputeCategoryFeedback(d, nullptr, summary, kNaN, -5.0, 1.0);
        EXPECT_EQ(d.WortPctEarlier[2], kMissingDouble);
        EXPECT_EQ(d.BildPctEarlier[4], kMissingDouble);
        EXPECT_EQ(d.WortPctEarlier[1], 100.0);
        EXPECT_EQ(d.WortSessionsTotal, 0.0);
        EXPECT_EQ(d.BildSessionsTotal, 0.0);
        EXPECT_EQ(PercentText(d.WortPctEarlier[2]), "--");
    }
    // More hits than questions in a record of this run.
    tSessionResults results;
    // Depth 1 claims 5 hits out of 2, which is 250% and counts as no value. Depth 2 of the same
    // record still yields 1 / 4 = 25%, so only the impossible depth is dropped.
    results.WortResults.push_back(kat<tWortKatStat>({2, 4, 0, 0}, {5, 1, 0, 0}));
    tCategoryFeedbackData d;
    ComputeCategoryFeedback(d, &results, tSummary{}, 0.0, 0.0, 1.0);
    EXPECT_EQ(d.WortPctToday[1], kMissingDouble);
    EXPECT_EQ(d.WortPctToday[2], 25.0);
    EXPECT_EQ(PercentText(kNaN), "--");
    EXPECT_EQ(PercentText(kInf), "--");
}
