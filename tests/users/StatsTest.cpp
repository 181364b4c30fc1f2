/*
 * Checks how AddToSummary folds single records into running means, counts and maxima, kept apart
 * by kind and by mode or depth.
 */
#include "UsersFixture.h"

#include "users/Stats.h"

#include <gtest/gtest.h>

using namespace users_test;

// Only 5 and 7 count, so each order must end at (5 + 7) / 2 = 6 with a count of 2.
TEST(Stats, RunningMeanOfSafeLengthsSkipsMissingInAnyOrder)
{
    const int orders[][3] = {{-999, 5, 7}, {5, -999, 7}, {5, 7, -999}};
    for (const auto& order : orders) {
        tSummary s;
        for (int safe : order)
            AddToSummary(s, *Tele(1, safe, 5, 0));
        EXPECT_DOUBLE_EQ(s.TeleSafeAvg[1], 6.0) << order[0] << "," << order[1] << "," << order[2];
        EXPECT_DOUBLE_EQ(s.TeleSessions[1], 2.0);
        EXPECT_DOUBLE_EQ(s.TeleSafeAvg[2], kMissingDouble);
    }
}

TEST(Stats, MaximumLengthPerMode)
{
    tSummary s;
    tBmpSndStat r;
    r.Mode = 2;
    for (int len : {4, 9, 6}) {
        r.MaxLength = static_cast<std::uint16_t>(len);
        AddToSummary(s, r);
    }
    EXPECT_EQ(s.MemoMax[2], 9);
    EXPECT_EQ(s.MemoMax[1], kMissing);
    EXPECT_DOUBLE_EQ(s.MemoSafeAvg[2], kMissingDouble); // all three without a safe length
    // The count is 1 while the mean is still missing. A later safe length does not weigh that 1
    // in: the order -999, 5, 7 above ends at 2.
    EXPECT_DOUBLE_EQ(s.MemoSessions[2], 1.0);
    EXPECT_EQ(s.TeleMax[2], kMissing);
}

TEST(Stats, WordRecordPercentagesPerDepth)
{
    tSummary s;
    tWortKatStat w;
    w.Queries = {0, 4, 2, 0, 0};
    w.Hits = {0, 3, 1, 0, 0};
    AddToSummary(s, w);
    EXPECT_DOUBLE_EQ(s.WortHitPct[1], 75.0);
    EXPECT_DOUBLE_EQ(s.WortHitPct[2], 50.0);
    EXPECT_DOUBLE_EQ(s.WortHitPct[3], kMissingDouble);
    EXPECT_DOUBLE_EQ(s.WortHitPct[4], kMissingDouble);
    EXPECT_EQ(s.WortSessions, (std::array<double, 5>{0, 1, 1, 0, 0}));
    EXPECT_DOUBLE_EQ(s.BildHitPct[1], kMissingDouble);

    tWortKatStat second;
    second.Queries = {0, 2, 0, 3, 0};
    second.Hits = {0, 1, 0, 1, 0};
    AddToSummary(s, second);
    // Percentages are averaged per record, (75 + 50) / 2 = 62.5, not pooled from 4 hits in 6
    // queries. Depth 2 has no queries this time and keeps its 50.
    EXPECT_DOUBLE_EQ(s.WortHitPct[1], 62.5);
    EXPECT_DOUBLE_EQ(s.WortSessions[1], 2.0);
    EXPECT_DOUBLE_EQ(s.WortHitPct[2], 50.0);
    EXPECT_DOUBLE_EQ(s.WortHitPct[3], 100.0 / 3);
}
