#include "results/daily/SpanFeedbackData.h"

#include "users/Plausible.h"

#include <memory>
#include <vector>

namespace {
bool validMode(int mode)
{
    return mode >= 1 && mode <= kModeCount;
}

struct TodayMeans {
    std::array<double, kModeCount + 1> mean{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble};
};

// Today's mean safe length per mode; a record without a safe length stays out
// of the mean. countAll decides whether such a record still counts as done.
template <class Record>
TodayMeans collectToday(const std::vector<std::unique_ptr<Record>>& records, bool countAll, int minLen, int maxLen,
                        std::array<std::uint16_t, kModeCount + 1>& countToday, int& largest)
{
    std::array<int, kModeCount + 1> count{};
    std::array<double, kModeCount + 1> sum{};
    countToday.fill(0);
    for (const auto& r : records) {
        if (!r)
            continue;
        // A length no series can present widens no scale.
        if (r->MaxLength > largest && r->MaxLength <= maxLen)
            largest = r->MaxLength;
        // A record of an unknown mode belongs to no scale.
        if (!validMode(r->Mode))
            continue;
        const int m = r->Mode;
        if (countAll)
            ++countToday[m];
        if (!IsPlausibleSpanLength(r->SafeLength, minLen, maxLen))
            continue;
        ++count[m];
        if (!countAll)
            ++countToday[m];
        sum[m] += r->SafeLength;
    }
    TodayMeans t;
    for (int m = 1; m <= kModeCount; ++m)
        if (count[m] > 0)
            t.mean[m] = sum[m] / count[m];
    return t;
}
} // namespace

void ComputeSpanFeedback(tSpanFeedbackData& data, const tSessionResults* results, const tSummary& loadedSummary,
                         double teleSessionsTotal, double memoSessionsTotal, double fontScale)
{
    static const tSessionResults kNoResults;
    const tSessionResults& res = results ? *results : kNoResults;
    const tSummary summary = PlausibleSummary(loadedSummary);

    data.Scale = fontScale;
    data.TeleSessionsToday = static_cast<std::uint16_t>(res.TeleResults.size());
    data.MemoSessionsToday = static_cast<std::uint16_t>(res.MemoResults.size());
    int largest = 0;

    // Telephone: only series that reached a safe length count as done today.
    TodayMeans tele = collectToday(res.TeleResults, false, kTeleMinLen, kTeleMaxLen, data.TeleCountToday, largest);
    for (int m = 1; m <= kModeCount; ++m) {
        data.TeleMaxEarlier[m] = summary.TeleMax[m];
        if (largest < summary.TeleMax[m])
            largest = summary.TeleMax[m];
        data.TeleSafeEarlier[m] = summary.TeleSafeAvg[m];
        data.TeleSafeToday[m] = tele.mean[m];
        data.TeleSessionsEarlier[m] = summary.TeleSessions[m];
    }

    // Sequence: every series of the mode counts as done today.
    TodayMeans memo = collectToday(res.MemoResults, true, kMemoMinLen, kMemoMaxLen, data.MemoCountToday, largest);
    for (int m = 1; m <= kModeCount; ++m) {
        data.MemoMaxEarlier[m] = summary.MemoMax[m];
        if (summary.MemoMax[m] > largest)
            largest = summary.MemoMax[m];
        data.MemoSafeEarlier[m] = summary.MemoSafeAvg[m];
        data.MemoSafeToday[m] = memo.mean[m];
        data.MemoSessionsEarlier[m] = summary.MemoSessions[m];
    }

    data.TeleSessionsTotal = CountOrZero(teleSessionsTotal, kModeCount * kMaxPlausibleSessions);
    data.MemoSessionsTotal = CountOrZero(memoSessionsTotal, kModeCount * kMaxPlausibleSessions);
    data.MaxSpan = static_cast<std::uint16_t>(largest > 0 ? largest : 9);
}
