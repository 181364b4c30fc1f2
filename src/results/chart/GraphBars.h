#pragma once
// What the result graphs show, without any window: the bars (name and hit
// percentage) of a finished series and the chart titles.
#include "users/Stats.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

struct tGraphBar {
    std::string Name;
    double Value = 0;
    bool operator==(const tGraphBar&) const = default;
};

// round(correct * 1000 / asked) / 10, halves to even: the percentage to
// one decimal.
double HitPercent(long correct, long asked);

// The answer counters of one keep-track series, summed per category and per
// depth.
struct tKatCategoryCount {
    std::string Name;
    long Asked = 0;
    long Correct = 0;
};
struct tKatGraphCounts {
    std::vector<tKatCategoryCount> Categories;      // in column order
    std::array<long, kMaxDepth + 1> AskedAtDepth{}; // [1..4]
    std::array<long, kMaxDepth + 1> HitAtDepth{};   // [1..4]
};

// Sums the counters of a category set: categories are the columns 2..C
// (their names in row 1), items the rows 3..R. Works on any set with
// ColCount, RowCount and Cells[row][column] holding Text, AskedTotal,
// HitTotal, AskedAtDepth[1..4] and HitAtDepth[1..4]. Counts beyond the
// grid are cut to it.
template <class Set> tKatGraphCounts SumKatCounters(const Set& set)
{
    tKatGraphCounts counts;
    const int lastRow = std::min<int>(set.RowCount, static_cast<int>(set.Cells.size()) - 1);
    for (int c = 2; c <= set.ColCount && c < static_cast<int>(set.Cells[0].size()); ++c) {
        tKatCategoryCount category;
        category.Name = set.Cells[1][c].Text;
        for (int r = 3; r <= lastRow; ++r) {
            const auto& cell = set.Cells[r][c];
            category.Asked += cell.AskedTotal;
            category.Correct += cell.HitTotal;
            for (int d = 1; d <= kMaxDepth; ++d) {
                counts.AskedAtDepth[d] += cell.AskedAtDepth[d];
                counts.HitAtDepth[d] += cell.HitAtDepth[d];
            }
        }
        counts.Categories.push_back(category);
    }
    return counts;
}

// One bar per category that was asked, in column order.
std::vector<tGraphBar> KatCategoryBars(const tKatGraphCounts& counts);
// One bar per depth that was asked: "letztes" ... "viertletztes".
std::vector<tGraphBar> KatDepthBars(const tKatGraphCounts& counts);
// "letztes", "vorletztes", "drittletztes", "viertletztes" for 1..4.
std::string DepthName(int depth);

// One bar "% Länge L" per length MinLength..MaxLength that had trials.
std::vector<tGraphBar> SpanLengthBars(const tTeleStat& stat);
std::vector<tGraphBar> SpanLengthBars(const tBmpSndStat& stat);

// "Telefonvermittlung (nur Hören, 20 Übungen)"; an unknown mode gives an
// empty mode text.
std::string TeleModeText(int mode);
std::string TeleGraphTitle(const tTeleStat& stat);
// "Memo-Protokoll (nur Sehen, 10 Übungen)".
std::string MemoModeText(int mode);
std::string MemoGraphTitle(const tBmpSndStat& stat);

// Titles of the keep-track charts: kind 2 words, 1 pictures.
std::string KatCategoryTitle(int kind);
std::string KatDepthTitle(int kind);
