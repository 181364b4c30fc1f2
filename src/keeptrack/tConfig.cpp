/*
 * Answers questions about a category grid and keeps the counters of its cells. Cells are looked up
 * by their text, row by row, and the first match wins, so FindItemCell and RecordAnswer settle on
 * the same cell for one text. RecordAnswer raises the answer counters and FillKatStatistics later
 * sums them by depth.
 */
#include "keeptrack/tConfig.h"

#include "core/Messages.h"
#include "users/Stats.h"

// Two rows and one column are not items, so the default 4 by 4 set has 2 * 3 = 6. The lower limits
// keep a tiny grid from giving a zero or negative factor.
int tConfig::ItemTotal() const
{
    return HasValidCounts() && RowCount >= kFirstItemRow && ColCount >= kFirstCategoryColumn
               ? (RowCount - 2) * (ColCount - 1)
               : 0;
}

bool tConfig::HasValidCounts() const
{
    return RowCount >= 1 && RowCount <= kGridSize && ColCount >= 1 && ColCount <= kGridSize;
}

void tConfig::ResetCounters()
{
    for (auto& row : Cells)
        for (tCell& cell : row) {
            // The text is set aside while a fresh tCell overwrites the old one, so a counter added
            // to tCell later is zeroed here too.
            std::string text = std::move(cell.Text);
            cell = tCell{};
            cell.Text = std::move(text);
        }
}

namespace {
// Rows and columns clipped to the grid, so a set built by hand with
// impossible counts can never index outside the cells.
int lastRow(const tConfig& set)
{
    return set.RowCount > kGridSize ? kGridSize : set.RowCount;
}

int lastColumn(const tConfig& set)
{
    return set.ColCount > kGridSize ? kGridSize : set.ColCount;
}

tCell* firstItemCell(tConfig& set, const std::string& text)
{
    for (int r = kFirstItemRow; r <= lastRow(set); ++r)
        for (int c = kFirstCategoryColumn; c <= lastColumn(set); ++c)
            if (set.Cells[r][c].Text == text)
                return &set.Cells[r][c];
    return nullptr;
}

bool validColumn(const tConfig& set, int column)
{
    return column >= 1 && column <= lastColumn(set);
}
} // namespace

// Starts at column 1, unlike firstItemCell, so a text of the label column can be found as well.
// With the same text at row 3, column 4 and at row 4, column 2 the result is 4, because the upper
// row is searched first.
int CategoryOf(const tConfig& set, const std::string& text)
{
    for (int r = kFirstItemRow; r <= lastRow(set); ++r)
        for (int c = 1; c <= lastColumn(set); ++c)
            if (set.Cells[r][c].Text == text)
                return c;
    return -1;
}

tCell* FindItemCell(tConfig& set, const std::string& text)
{
    tCell* cell = firstItemCell(set, text);
    if (!cell)
        ShowMessage("Nicht gefunden: " + text);
    return cell;
}

std::vector<std::string> ItemsOf(const tConfig& set, int column)
{
    std::vector<std::string> items;
    if (!validColumn(set, column))
        return items;
    for (int r = kFirstItemRow; r <= lastRow(set); ++r)
        items.push_back(set.Cells[r][column].Text);
    return items;
}

std::string QuestionText(const tConfig& set, int column)
{
    // The fixed text is the question with article and category left empty; it is returned before
    // an impossible column can index the cells.
    if (!validColumn(set, column))
        return "Welches war  letzte ?";
    return "Welches war " + set.Cells[2][column].Text + " letzte " + set.Cells[1][column].Text + "?";
}

void RecordAnswer(tConfig& set, const std::string& target, int depth, bool correct)
{
    tCell* cell = firstItemCell(set, target);
    if (!cell) {
        XMsg(target + " nicht gefunden", mtError, mbOK);
        return;
    }
    // A depth outside 1..4 has no slot in the arrays: a correct answer at depth 5 raises
    // AskedTotal and HitTotal and nothing else.
    const bool depthInRange = depth >= 1 && depth <= kKatMaxDepth;
    ++cell->AskedTotal;
    if (depthInRange)
        ++cell->AskedAtDepth[depth];
    if (correct) {
        ++cell->HitTotal;
        if (depthInRange)
            ++cell->HitAtDepth[depth];
    }
}

bool FillKatStatistics(const tConfig* set, tKatStat& stat)
{
    // Without a set, stat is left untouched. Otherwise entries 1 to 4 are overwritten, not added
    // to.
    if (!set)
        return false;
    for (int d = 1; d <= kKatMaxDepth; ++d) {
        std::uint16_t queries = 0;
        std::uint16_t hits = 0;
        for (int r = kFirstItemRow; r <= lastRow(*set); ++r)
            for (int c = kFirstCategoryColumn; c <= lastColumn(*set); ++c) {
                queries = static_cast<std::uint16_t>(queries + set->Cells[r][c].AskedAtDepth[d]);
                hits = static_cast<std::uint16_t>(hits + set->Cells[r][c].HitAtDepth[d]);
            }
        stat.Queries[d] = queries;
        stat.Hits[d] = hits;
    }
    return true;
}
