/*
 * Folds finished series into a running summary in which each mean is kept with the number of
 * sessions behind it, so earlier records need not be read again. An AddToSummary overload first
 * passes the summary through PlausibleSummary, then hands the matching arrays to addSpan (slots by
 * mode) or addKat (slots by depth). Both helpers test for -999 before averaging, as that mark must
 * not enter a mean.
 */
#include "users/Stats.h"

#include "core/DateTime.h"
#include "users/Plausible.h"

tUser::tUser() : RegisteredOn(Today()) {}

void tSummary::reset()
{
    for (int m = 1; m <= kModeCount; ++m) {
        TeleMax[m] = MemoMax[m] = kMissing;
        TeleSafeAvg[m] = MemoSafeAvg[m] = kMissingDouble;
        TeleSessions[m] = MemoSessions[m] = 0.0;
    }
    for (int d = 1; d <= kMaxDepth; ++d) {
        WortHitPct[d] = BildHitPct[d] = kMissingDouble;
        WortSessions[d] = BildSessions[d] = 0.0;
    }
}

namespace {

void addSpan(std::array<std::int32_t, kModeCount + 1>& max, std::array<double, kModeCount + 1>& avg,
             std::array<double, kModeCount + 1>& sessions, const tSpanStat& rec)
{
    int m = rec.Mode;
    if (m < 1 || m > kModeCount)
        return; // no summary slot for an unknown mode
    if (max[m] == kMissing || rec.MaxLength > max[m])
        max[m] = rec.MaxLength;
    if (avg[m] == kMissingDouble) {
        // Holds the place even without a safe length; the next one replaces it.
        avg[m] = rec.SafeLength;
        sessions[m] = 1.0;
    } else if (rec.SafeLength != kMissing) {
        // Weights the old mean with its count, which is therefore raised only afterwards: 5 over 2
        // sessions and a new 8 give (5 * 2 + 8) / 3 = 6.
        avg[m] = (avg[m] * sessions[m] + rec.SafeLength) / (sessions[m] + 1);
        sessions[m] = sessions[m] + 1;
    }
}

void addKat(std::array<double, kMaxDepth + 1>& pct, std::array<double, kMaxDepth + 1>& sessions, const tKatStat& rec)
{
    for (int d = 1; d <= kMaxDepth; ++d) {
        // A depth without queries would divide by zero, and it must not count as a session.
        if (rec.Queries[d] == 0)
            continue;
        double p = static_cast<double>(rec.Hits[d]) * 100 / rec.Queries[d];
        if (pct[d] == kMissingDouble) {
            pct[d] = p;
            sessions[d] = 1.0;
        } else {
            // Averages the percentages of the series, not the pooled hits: 1 of 2, then 10 of 10,
            // give 75.
            pct[d] = (pct[d] * sessions[d] + p) / (sessions[d] + 1);
            sessions[d] = sessions[d] + 1;
        }
    }
}

} // namespace

void AddToSummary(tSummary& s, const tTeleStat& rec)
{
    s = PlausibleSummary(s);
    addSpan(s.TeleMax, s.TeleSafeAvg, s.TeleSessions, rec);
}
void AddToSummary(tSummary& s, const tBmpSndStat& rec)
{
    s = PlausibleSummary(s);
    addSpan(s.MemoMax, s.MemoSafeAvg, s.MemoSessions, rec);
}
void AddToSummary(tSummary& s, const tWortKatStat& rec)
{
    s = PlausibleSummary(s);
    addKat(s.WortHitPct, s.WortSessions, rec);
}
void AddToSummary(tSummary& s, const tBmpKatStat& rec)
{
    s = PlausibleSummary(s);
    addKat(s.BildHitPct, s.BildSessions, rec);
}
