/*
 * Decides whether stored statistics values could come from real training, and replaces those that
 * could not. The IsPlausible tests hold the bounds, the OrMissing and OrZero functions turn a
 * failed test into a marker, and PlausibleSummary runs every mode and depth of a summary through
 * them.
 */
#include "users/Plausible.h"

#include <cmath>

namespace {
// A running mean of whole lengths or of percentages may stray this far past
// the bounds through rounding, never further.
constexpr double kRoundingSlack = 1e-9;
} // namespace

// The slack widens both bounds: with lo 3 and hi 9, a mean of 9.0000000005 still passes while
// 9.001 does not.
bool IsPlausibleSpanLength(double value, int lo, int hi)
{
    return std::isfinite(value) && value >= lo - kRoundingSlack && value <= hi + kRoundingSlack;
}

bool IsPlausiblePercent(double value)
{
    return std::isfinite(value) && value >= -kRoundingSlack && value <= 100.0 + kRoundingSlack;
}

bool IsPlausibleCount(double value, double limit)
{
    // Comparing with floor rejects fractions: 2.5 fails because its floor is 2.
    return std::isfinite(value) && value >= 0.0 && value <= limit && value == std::floor(value);
}

double SpanLengthOrMissing(double value, int lo, int hi)
{
    return IsPlausibleSpanLength(value, lo, hi) ? value : kMissingDouble;
}

std::int32_t SpanMaxOrMissing(std::int32_t value, int lo, int hi)
{
    // Whole numbers carry no rounding error, so the bounds apply exactly here.
    return value >= lo && value <= hi ? value : kMissing;
}

double PercentOrMissing(double value)
{
    return IsPlausiblePercent(value) ? value : kMissingDouble;
}

double CountOrZero(double value, double limit)
{
    return IsPlausibleCount(value, limit) ? value : 0.0;
}

tSummary PlausibleSummary(const tSummary& summary)
{
    tSummary s = summary;
    // Modes and depths count from 1; slot 0 is copied unchecked.
    for (int m = 1; m <= kModeCount; ++m) {
        s.TeleMax[m] = SpanMaxOrMissing(s.TeleMax[m], kTeleMinLen, kTeleMaxLen);
        s.TeleSafeAvg[m] = SpanLengthOrMissing(s.TeleSafeAvg[m], kTeleMinLen, kTeleMaxLen);
        s.TeleSessions[m] = CountOrZero(s.TeleSessions[m]);
        s.MemoMax[m] = SpanMaxOrMissing(s.MemoMax[m], kMemoMinLen, kMemoMaxLen);
        s.MemoSafeAvg[m] = SpanLengthOrMissing(s.MemoSafeAvg[m], kMemoMinLen, kMemoMaxLen);
        s.MemoSessions[m] = CountOrZero(s.MemoSessions[m]);
    }
    for (int d = 1; d <= kMaxDepth; ++d) {
        s.WortHitPct[d] = PercentOrMissing(s.WortHitPct[d]);
        s.WortSessions[d] = CountOrZero(s.WortSessions[d]);
        s.BildHitPct[d] = PercentOrMissing(s.BildHitPct[d]);
        s.BildSessions[d] = CountOrZero(s.BildSessions[d]);
    }
    return s;
}
