/*
 * Turns the records of a run and a loaded summary into the percentages and counts of a feedback
 * panel, and formats such numbers as text. ComputeCategoryFeedback takes today's values from
 * pooled records and the earlier ones from the summary after PlausibleSummary. Depths without
 * questions carry kMissingDouble, which PercentText later shows as dashes.
 */
#include "results/daily/CategoryFeedbackData.h"

#include "users/Plausible.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Sums over all records of the run; wide sums, so that a long run cannot
// wrap the counters.
template <class Record>
void todayPercentages(const std::vector<std::unique_ptr<Record>>& records, std::array<double, kMaxDepth + 1>& pct)
{
    // Pooling weights each question equally: 1 of 2 and 9 of 10 give 10 of 12, or 83.3, not the
    // mean of 50 and 90.
    std::array<long, kMaxDepth + 1> asked{};
    std::array<long, kMaxDepth + 1> right{};
    for (const auto& r : records) {
        if (!r)
            continue;
        for (int s = 1; s <= kMaxDepth; ++s) {
            asked[s] += r->Queries[s];
            right[s] += r->Hits[s];
        }
    }
    for (int s = 1; s <= kMaxDepth; ++s)
        pct[s] = asked[s] == 0 ? kMissingDouble
                               : PercentOrMissing(static_cast<double>(right[s]) * 100.0 / static_cast<double>(asked[s]));
}
} // namespace

void ComputeCategoryFeedback(tCategoryFeedbackData& data, const tSessionResults* results, const tSummary& loadedSummary,
                             double wortSessionsTotal, double bildSessionsTotal, double fontScale)
{
    static const tSessionResults kNoResults;
    // Null results act as an empty run: today's counts are 0 and today's percentages missing,
    // while earlier values and totals are still filled in.
    const tSessionResults& res = results ? *results : kNoResults;
    const tSummary summary = PlausibleSummary(loadedSummary);

    data.Scale = fontScale;
    data.WortSessionsToday = static_cast<std::uint16_t>(res.WortResults.size());
    data.BildSessionsToday = static_cast<std::uint16_t>(res.BildResults.size());
    for (int s = 1; s <= kMaxDepth; ++s) {
        data.WortPctEarlier[s] = summary.WortHitPct[s];
        data.BildPctEarlier[s] = summary.BildHitPct[s];
    }
    todayPercentages(res.WortResults, data.WortPctToday);
    todayPercentages(res.BildResults, data.BildPctToday);
    data.WortSessionsTotal = CountOrZero(wortSessionsTotal, kMaxDepth * kMaxPlausibleSessions);
    data.BildSessionsTotal = CountOrZero(bildSessionsTotal, kMaxDepth * kMaxPlausibleSessions);
}

std::string FixedNoDecimals(double value)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    double r = std::nearbyint(value);
    // Negative zero compares equal to zero, so -0.4 ends up as "0".
    if (r == 0.0)
        r = 0.0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string PercentText(double value)
{
    // Range checks belong to the data; what is no number at all never
    // reaches the screen as "nan%" or "inf%".
    if (value == kMissingDouble || !std::isfinite(value))
        return "--";
    return FixedNoDecimals(value) + "%";
}
