/*
 * Plans a series, then builds and plays its exercises from that plan. BuildPlan must run first;
 * PrepareExercise takes the entry at ExerciseNo, draws a sequence, places the target and repairs
 * what follows it; NextItem then hands the sequence out cell by cell. Sequence holds bare pointers
 * into the cells of Set, so Set must stay the same object while an exercise runs. Draws that must
 * meet a condition are limited in number, with a fallback when the limit is reached.
 */
#include "keeptrack/tKatSeries.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Random.h"
#include "keeptrack/tWord.h"

#include <algorithm>

// clear alone may keep the memory, hence the shrink_to_fit requests. Set is not released, so the
// counters in its cells can still be read afterwards.
void tKatSeries::Release()
{
    Plan.clear();
    Plan.shrink_to_fit();
    Sequence.clear();
    Sequence.shrink_to_fit();
    ItemCount = 0;
    ShownCount = 0;
}

namespace {
// Values 1..period dealt in turn over n tokens.
std::vector<tWord> dealtPool(int n, int period)
{
    std::vector<tWord> pool(static_cast<std::size_t>(n));
    // Six tokens with period 4 get 1, 2, 3, 4, 1, 2, so two values never differ by more than one
    // in how often they are dealt.
    for (int k = 0; k < n; ++k)
        pool[static_cast<std::size_t>(k)].Value = static_cast<std::uint16_t>(k % period + 1);
    return pool;
}

// Removing the drawn token is what keeps the deal even; left in the pool, it could come up again
// and again. BuildPlan takes as many tokens as it dealt, so the 1 for an empty pool is only a
// fallback.
std::uint16_t takeToken(std::vector<tWord>& pool)
{
    if (pool.empty())
        return 1;
    std::size_t i = static_cast<std::size_t>(Random(static_cast<int>(pool.size())));
    std::uint16_t value = pool[i].Value;
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return value;
}

std::string drawTarget(const tKatSeries& series, int column, const std::string& previous)
{
    const tConfig& set = *series.Set;
    std::string candidate;
    for (int draw = 0; draw < kTargetDraws; ++draw) {
        int row = kFirstItemRow + Random(set.ItemRowCount());
        candidate = set.Cells[row][column].Text;
        // Accepts a text planned fewer than two times so far and different from the target just
        // before. If no draw meets both, the last candidate stands, so a narrow category can still
        // repeat a target.
        if (CountAnswer(series, candidate) < 2 && candidate != previous)
            break;
    }
    return candidate;
}

// A positive total means at least 3 rows and 2 columns, all inside the grid. The row draws and
// cell loops here rely on that.
bool usableSet(const tKatSeries& series)
{
    return series.Set && series.Set->ItemTotal() > 0;
}

// Every item cell in row order; the target's cell is swapped for another item
// of its category (when the exercise does not need every item), so the
// target can appear only where it is placed.
std::vector<tCell*> buildPool(tConfig& set, const tSampleCfg& entry)
{
    std::vector<tCell*> pool;
    // In a grid of 6 items, an exercise of 5 gives up the target's cell, while one of 6 needs
    // every cell and swaps nothing.
    const bool dropTarget = entry.ItemCount < set.ItemTotal();
    for (int r = kFirstItemRow; r <= set.RowCount; ++r)
        for (int c = kFirstCategoryColumn; c <= set.ColCount; ++c) {
            tCell* cell = &set.Cells[r][c];
            if (dropTarget && cell->Text == entry.Target) {
                int column = CategoryOf(set, entry.Target);
                if (column < 1)
                    column = c;
                // Compares texts, not cells. The replacement may already be in the pool and then
                // appears twice; if the category holds no other text, the draws run out and the
                // target stays.
                for (int draw = 0; cell->Text == entry.Target && draw < kReplaceDraws; ++draw)
                    cell = &set.Cells[kFirstItemRow + Random(set.ItemRowCount())][column];
            }
            pool.push_back(cell);
        }
    return pool;
}

// The pool is taken by value because it is used up here. ItemCount must not exceed its size, which
// PrepareExercise ensures with std::min.
void drawSequence(tKatSeries& series, std::vector<tCell*> pool)
{
    series.Sequence.clear();
    for (int k = 0; k < series.ItemCount; ++k) {
        std::size_t i = static_cast<std::size_t>(Random(static_cast<int>(pool.size())));
        series.Sequence.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Moves items of the target's category out of the part after the target;
// false when one of them finds no place before the target.
bool repairAfterTarget(tKatSeries& series)
{
    const tConfig& set = *series.Set;
    const int targetColumn = CategoryOf(set, series.Target);
    // With 8 items and depth 3 the target sits at index 5, and indexes 6 and 7 are checked. An
    // item of its category there would be shown later and so be the true last one.
    const int targetIndex = series.ItemCount - series.Depth;
    for (int i = targetIndex + 1; i <= series.ItemCount - 1; ++i) {
        if (CategoryOf(set, series.Sequence[static_cast<std::size_t>(i)]->Text) != targetColumn)
            continue;
        bool moved = false;
        for (int attempt = 0; attempt < kRepairTries && !moved; ++attempt) {
            int j = Random(targetIndex);
            // Only an item of another category may come in, or the clash would remain. Both swap
            // places differ from targetIndex, so the target itself does not move.
            if (CategoryOf(set, series.Sequence[static_cast<std::size_t>(j)]->Text) != targetColumn) {
                std::swap(series.Sequence[static_cast<std::size_t>(i)], series.Sequence[static_cast<std::size_t>(j)]);
                moved = true;
            }
        }
        if (!moved)
            return false;
    }
    return true;
}
} // namespace

int CountAnswer(const tKatSeries& series, const std::string& text)
{
    return static_cast<int>(
        std::count_if(series.Plan.begin(), series.Plan.end(), [&](const tSampleCfg& e) { return e.Target == text; }));
}

void BuildPlan(tKatSeries& series, int n)
{
    series.Plan.clear();
    if (n < 0 || !usableSet(series))
        return;
    const int categories = series.Set->CategoryCount();
    std::vector<tWord> depthPool = dealtPool(n, kKatMaxDepth);
    std::vector<tWord> categoryPool = dealtPool(n, categories);
    std::string previous;
    for (int k = 0; k < n; ++k) {
        tSampleCfg entry;
        entry.Depth = takeToken(depthPool);
        entry.ItemCount = static_cast<std::uint16_t>(kMinItemCount + Random(kMaxItemCount - kMinItemCount + 1));
        int category = takeToken(categoryPool);
        // Categories are dealt from 1, but column 1 holds labels, so category 1 is column 2.
        entry.Target = drawTarget(series, category + 1, previous);
        previous = entry.Target;
        series.Plan.push_back(entry);
    }
}

void PrepareExercise(tKatSeries& series)
{
    series.Sequence.clear();
    series.ItemCount = 0;
    series.ShownCount = 0;
    // ExerciseNo counts from 1. If this test fails, the sequence stays empty and NextItem returns
    // nullptr at once.
    if (!usableSet(series) || series.ExerciseNo < 1 || series.ExerciseNo > series.Plan.size())
        return;
    tConfig& set = *series.Set;
    // A reference, because the fallback below writes depth 1 back into the plan.
    tSampleCfg& entry = series.Plan[series.ExerciseNo - 1];
    for (;;) {
        std::vector<tCell*> pool = buildPool(set, entry);
        // A hand-made set smaller than the exercise presents all it has.
        series.ItemCount = static_cast<std::uint16_t>(std::min<std::size_t>(entry.ItemCount, pool.size()));
        series.Depth = std::clamp<int>(entry.Depth, 1, std::max<int>(1, series.ItemCount));
        series.ShownCount = 0;
        drawSequence(series, std::move(pool));
        series.Target = entry.Target;
        if (series.ItemCount == 0)
            return;
        tCell* targetCell = FindItemCell(set, series.Target);
        if (!targetCell)
            return;
        // Overwrites whatever was drawn for this place: 7 items and depth 2 give index 5, the last
        // but one.
        series.Sequence[static_cast<std::size_t>(series.ItemCount - series.Depth)] = targetCell;
        // At depth 1 nothing follows the target, so there is nothing to repair.
        if (series.Depth < 2 || repairAfterTarget(series))
            return;
        // A partly repaired sequence is dropped; the next round draws a new pool and a new order.
        ++series.RetryCount;
        if (series.RetryCount <= kMaxRetries)
            continue;
        // The category crowds the end of every sequence drawn: ask for the
        // last item instead.
        series.Depth = 1;
        entry.Depth = 1;
        if (TestRun)
            ShowMessage("Achtung: Level 1 wird zusätzlich eingefügt!");
        series.Sequence[static_cast<std::size_t>(series.ItemCount - 1)] = targetCell;
        return;
    }
}

tCell* NextItem(tKatSeries& series)
{
    if (series.ShownCount >= series.ItemCount || series.ShownCount >= series.Sequence.size())
        return nullptr;
    tCell* cell = series.Sequence[series.ShownCount];
    // Raised before it is used as an index, so positions count from 1: the first cell shown adds
    // to its ShownAt[1]. The cell belongs to the shared set, so the count outlives this sequence.
    ++series.ShownCount;
    if (series.ShownCount <= kMaxShownPosition)
        ++cell->ShownAt[series.ShownCount];
    return cell;
}
