#pragma once
// What the span feedback panel shows: today's span results of the two span
// exercises per mode, next to the earlier ones from the running summary.
// Computed without any drawing, so it can be checked on hand-made records.
#include "users/Stats.h"

#include <array>
#include <cstdint>

struct tSpanFeedbackData {
    double Scale = 1.0;
    std::uint16_t MaxSpan = 9;
    std::uint16_t TeleSessionsToday = 0;
    std::uint16_t MemoSessionsToday = 0;
    // Indexed by mode 1..3.
    std::array<std::uint16_t, kModeCount + 1> TeleCountToday{};
    std::array<std::uint16_t, kModeCount + 1> MemoCountToday{};
    std::array<double, kModeCount + 1> TeleSafeToday{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble};
    std::array<double, kModeCount + 1> MemoSafeToday{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble};
    std::array<double, kModeCount + 1> TeleSafeEarlier{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble};
    std::array<double, kModeCount + 1> MemoSafeEarlier{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble};
    std::array<std::int32_t, kModeCount + 1> TeleMaxEarlier{kMissing, kMissing, kMissing, kMissing};
    std::array<std::int32_t, kModeCount + 1> MemoMaxEarlier{kMissing, kMissing, kMissing, kMissing};
    // Earlier exercise counts per mode and the totals of the login, shown in
    // the count labels and the count line.
    std::array<double, kModeCount + 1> TeleSessionsEarlier{};
    std::array<double, kModeCount + 1> MemoSessionsEarlier{};
    double TeleSessionsTotal = 0.0;
    double MemoSessionsTotal = 0.0;
};

// Fills every field from the records of this run (null when nobody is logged
// in), the summary loaded at login, the session totals and the font scale.
void ComputeSpanFeedback(tSpanFeedbackData& data, const tSessionResults* results, const tSummary& summary,
                         double teleSessionsTotal, double memoSessionsTotal, double fontScale);
