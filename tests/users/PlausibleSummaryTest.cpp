// Summary files holding values that no series can produce: they count as no
// value at login, and a new series is averaged in as if they were missing.
#include "UsersFixture.h"

#include "users/Plausible.h"
#include "users/UserStore.h"

#include <cmath>
#include <limits>

using namespace users_test;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kInt32Max = 2147483647;

// Offsets of the slots of the summary files, after the 8-byte date.
constexpr std::size_t kDateSize = 8;
constexpr std::size_t kSpanSlot = 4 + 8 + 8; // max, mean, count per mode
constexpr std::size_t kKatSlot = 8 + 8;      // percentage, count per depth

std::string emptySpanSummary()
{
    std::string b(kDateSize + 3 * kSpanSlot, '\0');
    PutF64(b, 0, EncodeDate(2005, 3, 1));
    for (int m = 0; m < 3; ++m) {
        Put32(b, kDateSize + m * kSpanSlot, static_cast<std::uint32_t>(kMissing));
        PutF64(b, kDateSize + m * kSpanSlot + 4, kMissingDouble);
        PutF64(b, kDateSize + m * kSpanSlot + 12, 0.0);
    }
    return b;
}

std::string emptyKatSummary()
{
    std::string b(kDateSize + 4 * kKatSlot, '\0');
    PutF64(b, 0, EncodeDate(2005, 3, 1));
    for (int d = 0; d < 4; ++d) {
        PutF64(b, kDateSize + d * kKatSlot, kMissingDouble);
        PutF64(b, kDateSize + d * kKatSlot + 8, 0.0);
    }
    return b;
}

class PlausibleSummaryTest : public UsersFixture {
protected:
    // Writes the four summary files of Anna; mode 1 and depth 1 of every
    // kind get the values given, the rest stays empty.
    tUser writeSummaries(std::int32_t max, double mean, double count, double pct, double pctCount)
    {
        std::string span = emptySpanSummary();
        Put32(span, kDateSize, static_cast<std::uint32_t>(max));
        PutF64(span, kDateSize + 4, mean);
        PutF64(span, kDateSize + 12, count);
        std::string kat = emptyKatSummary();
        PutF64(kat, kDateSize, pct);
        PutF64(kat, kDateSize + 8, pctCount);
        tUser u;
        u.Name = "Anna";
        u.TeleSummaryFile = Data("AnnaTS.dat");
        u.MemoSummaryFile = Data("AnnaBS.dat");
        u.WortSummaryFile = Data("AnnaWS.dat");
        u.BildSummaryFile = Data("AnnaBK.dat");
        WriteFile(u.TeleSummaryFile, span);
        WriteFile(u.MemoSummaryFile, span);
        WriteFile(u.WortSummaryFile, kat);
        WriteFile(u.BildSummaryFile, kat);
        return u;
    }
};

struct Stored {
    const char* what;
    std::int32_t max;
    double mean;
    double count;
    double pct;
    double pctCount;
    // What survives the login; the rest counts as no value.
    bool maxKept, meanKept, countKept, pctKept, pctCountKept;
};

// Every column holds one kind of damage; a plausible neighbour shows that
// only the damaged value is dropped.
const Stored kStored[] = {
    {"NaN", 7, kNaN, 4, kNaN, 3, true, false, true, false, true},
    {"+Inf", 7, kInf, kInf, kInf, kInf, true, false, false, false, false},
    {"-Inf", 7, -kInf, 4, -kInf, 3, true, false, true, false, true},
    {"2^31-1", kInt32Max, 5.5, kInt32Max, 50.0, kInt32Max, false, true, false, true, false},
    {"negative", -5, -5.0, -5.0, -5.0, -1.0, false, false, false, false, false},
    {"101 %", 7, 5.5, 4, 101.0, 3, true, true, true, false, true},
    {"length 0", 0, 0.0, 4, 0.0, 3, false, false, true, true, true},
    {"length 99", 99, 99.0, 4, 100.0, 3, false, false, true, true, true},
    {"half a series", 7, 5.5, 2.5, 50.0, 0.5, true, true, false, true, false},
    {"plausible", 15, 15.0, 1'000'000, 0.0, 1, true, true, true, true, true},
};
} // namespace

TEST_F(PlausibleSummaryTest, ImplausibleStoredValuesCountAsNoValueAtLogin)
{
    for (const Stored& c : kStored) {
        SCOPED_TRACE(c.what);
        tUser u = writeSummaries(c.max, c.mean, c.count, c.pct, c.pctCount);
        Summary.reset();
        ASSERT_TRUE(LoadSummary(u));
        EXPECT_EQ(Summary.TeleMax[1], c.maxKept ? c.max : kMissing);
        EXPECT_EQ(Summary.TeleSafeAvg[1], c.meanKept ? c.mean : kMissingDouble);
        EXPECT_EQ(Summary.TeleSessions[1], c.countKept ? c.count : 0.0);
        EXPECT_EQ(Summary.WortHitPct[1], c.pctKept ? c.pct : kMissingDouble);
        EXPECT_EQ(Summary.WortSessions[1], c.pctCountKept ? c.pctCount : 0.0);
        EXPECT_EQ(Summary.BildHitPct[1], Summary.WortHitPct[1]);
        // The sequence allows lengths up to 20, the telephone only up to 15.
        const bool memoMax = c.max >= kMemoMinLen && c.max <= kMemoMaxLen;
        EXPECT_EQ(Summary.MemoMax[1], memoMax ? c.max : kMissing);
        EXPECT_TRUE(std::isfinite(Summary.MemoSafeAvg[1]));
        EXPECT_EQ(Summary.TeleMax[2], kMissing);
        EXPECT_EQ(Summary.TeleSafeAvg[2], kMissingDouble);
    }
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(PlausibleSummaryTest, ANewSeriesReplacesADamagedMean)
{
    struct Case {
        const char* what;
        std::int32_t max;
        double mean, count;
        double pct, pctCount;
        std::int32_t wantMax;
        double wantMean, wantCount;
        double wantPct, wantPctCount;
    } cases[] = {
        // Damage is averaged in as if nothing had been there.
        {"NaN", 7, kNaN, 4, kNaN, 3, 7, 6.0, 1, 75.0, 1},
        {"Inf count", 7, 5.0, kInf, 50.0, kInf, 7, 6.0, 1, 75.0, 1},
        {"2^31-1", kInt32Max, 5.0, kInt32Max, 50.0, kInt32Max, 6, 6.0, 1, 75.0, 1},
        {"-5 and 101 %", -5, -5.0, 3, 101.0, 3, 6, 6.0, 1, 75.0, 1},
        // A sound summary goes on as before.
        {"sound", 7, 5.0, 1, 50.0, 1, 7, 5.5, 2, 62.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tUser u = writeSummaries(c.max, c.mean, c.count, c.pct, c.pctCount);
        ASSERT_TRUE(LoadSummary(u));
        tTeleStat tele;
        tele.Mode = 1;
        tele.SafeLength = 6;
        tele.MaxLength = 6;
        AddToSummary(Summary, tele);
        tWortKatStat wort;
        wort.Queries[1] = 4;
        wort.Hits[1] = 3;
        AddToSummary(Summary, wort);
        EXPECT_EQ(Summary.TeleMax[1], c.wantMax);
        EXPECT_DOUBLE_EQ(Summary.TeleSafeAvg[1], c.wantMean);
        EXPECT_EQ(Summary.TeleSessions[1], c.wantCount);
        EXPECT_DOUBLE_EQ(Summary.WortHitPct[1], c.wantPct);
        EXPECT_EQ(Summary.WortSessions[1], c.wantPctCount);
    }
}

TEST_F(PlausibleSummaryTest, DamageInMemoryIsAveragedInAsMissing)
{
    // A summary changed in memory after the login (no plausibility check at
    // loading) must not poison the mean either.
    tSummary s;
    s.MemoSafeAvg[2] = kNaN;
    s.MemoSessions[2] = 7;
    s.MemoMax[2] = kInt32Max;
    tBmpSndStat memo;
    memo.Mode = 2;
    memo.SafeLength = 4;
    memo.MaxLength = 5;
    AddToSummary(s, memo);
    EXPECT_EQ(s.MemoSafeAvg[2], 4.0);
    EXPECT_EQ(s.MemoSessions[2], 1.0);
    EXPECT_EQ(s.MemoMax[2], 5);
}
