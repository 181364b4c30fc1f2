#pragma once
// The values a detective's files can hold but no series can produce: a
// damaged or hand-edited summary may carry NaN, infinities, 2^31-1 or
// percentages above 100. Wherever such a value would be shown or averaged
// in, it counts as "no value", exactly like the -999 marker.
#include "users/Stats.h"

#include <cstdint>

// More earlier series than anyone trains in a lifetime (a series takes
// minutes); a larger count is damage, not diligence.
constexpr double kMaxPlausibleSessions = 1'000'000.0;

// Finite and within lo..hi, allowing for the rounding of a running mean.
bool IsPlausibleSpanLength(double value, int lo, int hi);
// Finite and within 0..100.
bool IsPlausiblePercent(double value);
// A whole number within 0..limit.
bool IsPlausibleCount(double value, double limit = kMaxPlausibleSessions);

// The value when plausible, otherwise the missing marker (-999 / -999.0).
double SpanLengthOrMissing(double value, int lo, int hi);
std::int32_t SpanMaxOrMissing(std::int32_t value, int lo, int hi);
double PercentOrMissing(double value);
// The count when plausible, otherwise 0: a summary without earlier series.
double CountOrZero(double value, double limit = kMaxPlausibleSessions);

// A copy of the summary in which every value that no series can produce is
// in its "none" state: maxima and means -999, counts 0.
tSummary PlausibleSummary(const tSummary& summary);
