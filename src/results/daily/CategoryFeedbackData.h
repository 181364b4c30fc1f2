#pragma once
// What the keep-track feedback panel shows: the percentage of right answers
// per query depth today and earlier, for words and for pictures. Computed
// without any drawing.
#include "users/Stats.h"

#include <array>
#include <cstdint>
#include <string>

struct tCategoryFeedbackData {
    double Scale = 1.0;
    // Indexed by depth 1..4; kMissingDouble where nothing was asked.
    std::array<double, kMaxDepth + 1> WortPctToday{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble,
                                                   kMissingDouble};
    std::array<double, kMaxDepth + 1> BildPctToday{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble,
                                                   kMissingDouble};
    std::array<double, kMaxDepth + 1> WortPctEarlier{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble,
                                                     kMissingDouble};
    std::array<double, kMaxDepth + 1> BildPctEarlier{kMissingDouble, kMissingDouble, kMissingDouble, kMissingDouble,
                                                     kMissingDouble};
    std::uint16_t WortSessionsToday = 0;
    std::uint16_t BildSessionsToday = 0;
    // The totals of the login, shown in the count line.
    double WortSessionsTotal = 0.0;
    double BildSessionsTotal = 0.0;
};

void ComputeCategoryFeedback(tCategoryFeedbackData& data, const tSessionResults* results, const tSummary& summary,
                             double wortSessionsTotal, double bildSessionsTotal, double fontScale);

// A value in fixed format without decimals, rounded to the nearest whole
// number (halves to even).
std::string FixedNoDecimals(double value);
// "67%" for 66.67, "--" for a missing value.
std::string PercentText(double value);
