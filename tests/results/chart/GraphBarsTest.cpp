/*
 * Checks how raw answer counters become named percentage bars and chart titles, with no window
 * involved. Answers are counted into the cells of a set, summed by SumKatCounters and turned into
 * bars per depth and per category; span records go straight into SpanLengthBars. A length, depth
 * or category without trials gets no bar, while one with only wrong answers gets a bar at 0.
 */
#include "results/chart/GraphBars.h"

#include "keeptrack/tConfig.h"

#include <gtest/gtest.h>

TEST(HitPercent, RoundsToOneDecimalHalvesToEven)
{
    struct Case {
        long correct, asked;
        double percent;
    };
    // The rate is rounded as a whole number of tenths of a percent, ties going to the even one: 1
    // of 16 is 6.25 %, or 62.5 tenths, and gives 6.2.
    for (const Case& c : {Case{2, 3, 66.7}, Case{1, 3, 33.3}, Case{3, 3, 100.0}, Case{0, 5, 0.0}, Case{1, 8, 12.5},
                          Case{1, 16, 6.2} /* 62.5 -> 62 */, Case{3, 16, 18.8} /* 187.5 -> 188 */,
                          Case{1, 2000, 0.0} /* 0.5 -> 0 */, Case{3, 2000, 0.2} /* 1.5 -> 2 */})
        EXPECT_DOUBLE_EQ(HitPercent(c.correct, c.asked), c.percent) << c.correct << "/" << c.asked;
}

namespace {
tConfig wordSet()
{
    tConfig set;
    set.ColCount = 5;
    set.RowCount = 6;
    // The categories start at column 2, so column c takes names[c - 2]; with RowCount 6 the item
    // rows are 3 to 6.
    const char* names[] = {"Kleidung", "Stadt", "Auffälligkeiten", "Haarfarbe"};
    for (int c = 2; c <= 5; ++c)
        set.Cells[1][c].Text = names[c - 2];
    return set;
}

// Raises the total and the depth counter together, so that the sums per category and per depth
// agree.
void answer(tConfig& set, int row, int col, int depth, bool correct)
{
    tCell& cell = set.Cells[row][col];
    ++cell.AskedTotal;
    ++cell.AskedAtDepth[depth];
    if (correct) {
        ++cell.HitTotal;
        ++cell.HitAtDepth[depth];
    }
}
} // namespace

TEST(KatBars, DepthsNeverAskedGetNoBar)
{
    tConfig set = wordSet();
    // Depth 1 and depth 2 each end with 2 hits in 3 answers, hence 66.7 twice. "Auffälligkeiten"
    // has one wrong answer and keeps its bar at 0.0.
    answer(set, 3, 2, 1, true);
    answer(set, 4, 2, 1, true);
    answer(set, 5, 4, 1, false);
    answer(set, 6, 5, 2, true);
    answer(set, 3, 5, 2, false);
    answer(set, 4, 5, 2, true);
    tKatGraphCounts counts = SumKatCounters(set);

    EXPECT_EQ(KatDepthBars(counts), (std::vector<tGraphBar>{{"letztes", 66.7}, {"vorletztes", 66.7}}));
    // "Stadt" was never asked.
    EXPECT_EQ(KatCategoryBars(counts),
              (std::vector<tGraphBar>{{"Kleidung", 100.0}, {"Auffälligkeiten", 0.0}, {"Haarfarbe", 66.7}}));
}

TEST(KatBars, EveryDepthNamedInOrder)
{
    tKatGraphCounts counts;
    for (int d = 1; d <= 4; ++d) {
        counts.AskedAtDepth[d] = 4;
        counts.HitAtDepth[d] = d;
    }
    EXPECT_EQ(KatDepthBars(counts),
              (std::vector<tGraphBar>{
                  {"letztes", 25.0}, {"vorletztes", 50.0}, {"drittletztes", 75.0}, {"viertletztes", 100.0}}));
    EXPECT_TRUE(KatCategoryBars(tKatGraphCounts{}).empty());
}

TEST(KatBars, SumsOnlyTheItemRowsAndCategoryColumns)
{
    tConfig set = wordSet();
    // Column 1 and rows 1..2 are no items; row 7 and column 6 lie beyond
    // the used grid.
    answer(set, 3, 1, 1, true);
    answer(set, 2, 3, 1, true);
    answer(set, 7, 3, 1, true);
    answer(set, 3, 6, 1, true);
    // The one answer inside the item area. Column 3 is index 1 of the categories, and its single
    // count shows that the four answers before it were left out.
    answer(set, 6, 3, 3, false);
    tKatGraphCounts counts = SumKatCounters(set);
    ASSERT_EQ(counts.Categories.size(), 4u);
    EXPECT_EQ(counts.Categories[1].Name, "Stadt");
    EXPECT_EQ(counts.Categories[1].Asked, 1);
    EXPECT_EQ(counts.Categories[1].Correct, 0);
    EXPECT_EQ(counts.AskedAtDepth[1], 0);
    EXPECT_EQ(counts.AskedAtDepth[3], 1);
}

TEST(KatBars, CountsBeyondTheGridAreCut)
{
    tConfig set = wordSet();
    // Both counts claim more than the grid holds: nine categories are columns 2 to 10, and cell
    // 10,10 is still counted.
    set.ColCount = 40;
    set.RowCount = 200;
    answer(set, 10, 10, 4, true);
    tKatGraphCounts counts = SumKatCounters(set);
    EXPECT_EQ(counts.Categories.size(), 9u);
    EXPECT_EQ(counts.AskedAtDepth[4], 1);
}

TEST(SpanBars, OneBarPerLengthWithTrials)
{
    tTeleStat s;
    s.MinLength = 3;
    s.MaxLength = 6;
    for (int len = 3; len <= 6; ++len)
        s.TrialsPerLength[len] = 3;
    s.HitsPerLength[3] = 3;
    s.HitsPerLength[4] = 2;
    s.HitsPerLength[5] = 1;
    // Counters outside MinLength..MaxLength are not shown.
    s.TrialsPerLength[7] = 2;
    std::vector<tGraphBar> bars = SpanLengthBars(s);
    EXPECT_EQ(bars, (std::vector<tGraphBar>{
                        {"% Länge 3", 100.0}, {"% Länge 4", 66.7}, {"% Länge 5", 33.3}, {"% Länge 6", 0.0}}));

    // Without trials length 5 loses its bar although its hit count is still 1.
    s.TrialsPerLength[5] = 0;
    EXPECT_EQ(SpanLengthBars(s).size(), 3u);
}

TEST(SpanBars, LengthsBeyondTheCountersAreCut)
{
    tBmpSndStat s;
    s.MinLength = 19;
    // The walk over the lengths must end with the counters, not at MaxLength. Length 19 has no
    // trials, so length 20 alone is left.
    s.MaxLength = 60000;
    s.TrialsPerLength[20] = 2;
    s.HitsPerLength[20] = 1;
    EXPECT_EQ(SpanLengthBars(s), (std::vector<tGraphBar>{{"% Länge 20", 50.0}}));
}

TEST(GraphTitles, ModeAndTrialCount)
{
    tTeleStat t;
    t.TrialCount = 20;
    struct Case {
        int mode;
        const char* tele;
        const char* memo;
    };
    // Mode 2 is "Lesen" in one title and "Sehen" in the other. Modes outside 1 to 3 leave the word
    // empty but keep the comma and the count.
    for (const Case& c :
         {Case{1, "Telefonvermittlung (nur Hören, 20 Übungen)", "Memo-Protokoll (nur Hören, 20 Übungen)"},
          Case{2, "Telefonvermittlung (nur Lesen, 20 Übungen)", "Memo-Protokoll (nur Sehen, 20 Übungen)"},
          Case{3, "Telefonvermittlung (Hören und Lesen, 20 Übungen)", "Memo-Protokoll (Hören und Sehen, 20 Übungen)"},
          Case{0, "Telefonvermittlung (, 20 Übungen)", "Memo-Protokoll (, 20 Übungen)"},
          Case{4, "Telefonvermittlung (, 20 Übungen)", "Memo-Protokoll (, 20 Übungen)"}}) {
        t.Mode = static_cast<std::int16_t>(c.mode);
        tBmpSndStat m;
        m.Mode = t.Mode;
        m.TrialCount = 20;
        EXPECT_EQ(TeleGraphTitle(t), c.tele);
        EXPECT_EQ(MemoGraphTitle(m), c.memo);
    }
    EXPECT_EQ(KatCategoryTitle(2), "Wortfahndung: Treffer pro Kategorie");
    EXPECT_EQ(KatCategoryTitle(1), "Bildfahndung: Treffer pro Kategorie");
    EXPECT_EQ(KatDepthTitle(2), "Wortfahndung: Treffer pro Position");
    EXPECT_EQ(KatDepthTitle(1), "Bildfahndung: Treffer pro Position");
}

// Counters no series produces (more right than asked) make no bar, like a
// length or depth that was never asked.
TEST(SpanBars, MoreHitsThanTrialsMakeNoBar)
{
    tTeleStat s;
    s.MinLength = 3;
    s.MaxLength = 6;
    // The index is the length: 3 hits in 2 trials at length 3 drop out, while 65535 of 65535 at
    // length 5 is a full 100 %.
    s.TrialsPerLength = {0, 0, 0, 2, 2, 65535, 1};
    s.HitsPerLength = {0, 0, 0, 3, 1, 65535, 65535};
    EXPECT_EQ(SpanLengthBars(s), (std::vector<tGraphBar>{{"% Länge 4", 50.0}, {"% Länge 5", 100.0}}));

    tKatGraphCounts counts;
    // Each entry is name, asked, correct. A negative hit count makes no bar either.
    counts.Categories = {{"Tiere", 4, 5}, {"Orte", 4, 2}, {"Namen", 2147483647L, -1}};
    counts.AskedAtDepth = {0, 3, 2, 1, 0};
    counts.HitAtDepth = {0, 4, 2, 0, 0};
    EXPECT_EQ(KatCategoryBars(counts), (std::vector<tGraphBar>{{"Orte", 50.0}}));
    EXPECT_EQ(KatDepthBars(counts), (std::vector<tGraphBar>{{"vorletztes", 100.0}, {"drittletztes", 0.0}}));
}
