#pragma once
// A category set: a grid of at most 10 x 10 cells indexed [row][column] from
// 1. Row 1 holds the category names, row 2 their articles, rows 3..RowCount
// the items; column 1 is a label column that exercises never use.
#include "keeptrack/tCell.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct tKatStat;

constexpr int kGridSize = 10;
constexpr int kFirstItemRow = 3;
constexpr int kFirstCategoryColumn = 2;
// The largest number of items one exercise presents.
constexpr int kMaxItemCount = 10;
constexpr int kMinItemCount = 4;

class tConfig {
public:
    std::string Name;
    std::uint16_t ColCount = 4;
    std::uint16_t RowCount = 4;
    std::array<std::array<tCell, kGridSize + 1>, kGridSize + 1> Cells{}; // [1..10][1..10]
    std::vector<std::string> IntroLines;

    int CategoryCount() const { return ColCount - 1; }
    int ItemRowCount() const { return RowCount - 2; }
    // Items of the grid, (R - 2) x (C - 1); 0 when the counts make no grid.
    int ItemTotal() const;
    // True when rows and columns lie inside the grid.
    bool HasValidCounts() const;
    // Zeroes the answer and presentation counters of every cell.
    void ResetCounters();
};

// Column of the first cell (rows 3..R, columns 1..C) with this text; -1
// when there is none.
int CategoryOf(const tConfig& set, const std::string& text);
// The first item cell (rows 3..R, columns 2..C) with this text; shows
// "Nicht gefunden: " + text and returns nullptr when there is none.
tCell* FindItemCell(tConfig& set, const std::string& text);
// The texts of rows 3..R of a column, in row order.
std::vector<std::string> ItemsOf(const tConfig& set, int column);
// "Welches war " + article + " letzte " + category + "?"
std::string QuestionText(const tConfig& set, int column);
// Counts one query of target at depth (1..4) on the first matching item
// cell; reports target + " nicht gefunden" and counts nothing otherwise.
void RecordAnswer(tConfig& set, const std::string& target, int depth, bool correct);
// Queries[d] and Hits[d] of a record from the counters of every item cell;
// false when there is no set to sum.
bool FillKatStatistics(const tConfig* set, tKatStat& stat);
