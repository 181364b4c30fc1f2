/*
 * Checks how a category set answers lookups by text and how it keeps and sums its answer counters.
 * Apart from the fresh set, the grids come from katfix: headings in row 1, articles in row 2,
 * items from row 3 on, labels in column 1. RecordAnswer finds the target's cell by its text and
 * counts there; FillKatStatistics then adds the item cells up by depth. A MessageRecorder has to
 * exist before a lookup that is expected to fail, since it catches the message.
 */
#include "keeptrack/KatFixtures.h"
#include "keeptrack/tConfig.h"
#include "support/MessageRecorder.h"
#include "users/Stats.h"

#include <gtest/gtest.h>

namespace {

TEST(KatConfig, NewSetHasFourByFourCountsAndEmptyCells)
{
    tConfig set;
    EXPECT_EQ(set.ColCount, 4);
    EXPECT_EQ(set.RowCount, 4);
    EXPECT_TRUE(set.IntroLines.empty());
    EXPECT_EQ(set.Cells[10][10].Text, "");
    EXPECT_EQ(set.Cells[10][10].AskedTotal, 0);
}

TEST(KatConfig, LookupsOfTheExampleSet)
{
    auto set = katfix::MakeExampleSet();
    struct Case {
        std::string text;
        int column;
    };
    // Columns count from 1 with labels in the first, so Mantel, an item of the first category,
    // gives 2. Headings and articles yield -1, and neither letter case nor a trailing space is
    // forgiven.
    for (const Case& c : {Case{"Mantel", 2}, Case{"Berlin", 3}, Case{"Sonnenbrille", 4}, Case{"grau", 5},
                          Case{"Kleidung", -1}, Case{"die", -1}, Case{"berlin", -1}, Case{"Berlin ", -1}})
        EXPECT_EQ(CategoryOf(*set, c.text), c.column) << c.text;
    EXPECT_EQ(ItemsOf(*set, 3), (std::vector<std::string>{"München", "Köln", "Frankfurt", "Berlin"}));
    EXPECT_EQ(QuestionText(*set, 4), "Welches war die letzte Auffälligkeiten?");
    EXPECT_EQ(QuestionText(*set, 2), "Welches war die letzte Kleidung?");
}

TEST(KatConfig, FirstCellInRowOrderWinsAndColumnOneCountsForCategoryOnly)
{
    auto set = katfix::MakeSet(4, 4);
    // A search by column would meet this copy first; by row, row 3 comes before row 5.
    set->Cells[5][3].Text = "K4I1"; // K4I1 also stands at row 3, column 5
    set->Cells[4][1].Text = "Label";
    EXPECT_EQ(CategoryOf(*set, "K4I1"), 5);
    EXPECT_EQ(FindItemCell(*set, "K4I1"), &set->Cells[3][5]);
    EXPECT_EQ(CategoryOf(*set, "Label"), 1);

    MessageRecorder rec;
    EXPECT_EQ(FindItemCell(*set, "Label"), nullptr);
    EXPECT_EQ(FindItemCell(*set, "Kat1"), nullptr);
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].text, "Nicht gefunden: Label");
    EXPECT_TRUE(rec.messages()[0].plain);

    // The answer must land in the cell that FindItemCell returns, or the duplicate would split the
    // counts.
    RecordAnswer(*set, "K4I1", 2, true);
    EXPECT_EQ(set->Cells[3][5].AskedTotal, 1);
    EXPECT_EQ(set->Cells[5][3].AskedTotal, 0);
}

struct AnswerCase {
    int depth;
    bool correct;
};

class KatRecordAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(KatRecordAnswer, CountsTheTargetCellAtItsDepth)
{
    const AnswerCase ac = GetParam();
    auto set = katfix::MakeSet(4, 4);
    RecordAnswer(*set, "K2I3", ac.depth, ac.correct);
    const tCell& cell = set->Cells[5][3];
    EXPECT_EQ(cell.AskedTotal, 1);
    EXPECT_EQ(cell.HitTotal, ac.correct ? 1 : 0);
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(cell.AskedAtDepth[d], d == ac.depth ? 1 : 0);
        EXPECT_EQ(cell.HitAtDepth[d], d == ac.depth && ac.correct ? 1 : 0);
    }
    tWortKatStat stat;
    ASSERT_TRUE(FillKatStatistics(set.get(), stat));
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(stat.Queries[d], d == ac.depth ? 1 : 0);
        EXPECT_EQ(stat.Hits[d], d == ac.depth && ac.correct ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, KatRecordAnswer,
                         ::testing::Values(AnswerCase{3, true}, AnswerCase{3, false}, AnswerCase{1, true},
                                           AnswerCase{4, false}));

TEST(KatConfig, UnknownTargetIsReportedAndNotCounted)
{
    auto set = katfix::MakeSet(4, 4);
    MessageRecorder rec;
    // Kat1 is a heading, so there is no item cell to count in. Exactly one message may appear, so
    // the lookup's own "Nicht gefunden" must not come on top.
    RecordAnswer(*set, "Kat1", 1, true);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Kat1 nicht gefunden");
    EXPECT_EQ(rec.messages()[0].kind, mtError);
    EXPECT_EQ(rec.messages()[0].buttons, mbOK);
    tBmpKatStat stat;
    ASSERT_TRUE(FillKatStatistics(set.get(), stat));
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(stat.Queries[d], 0);
    EXPECT_EQ(set->Cells[1][2].AskedTotal, 0);
}

TEST(KatConfig, StatisticsSumEveryItemCellPerDepth)
{
    auto set = katfix::MakeSet(4, 4);
    RecordAnswer(*set, "K1I1", 1, true);
    RecordAnswer(*set, "K4I4", 1, false);
    RecordAnswer(*set, "K3I2", 2, true);
    RecordAnswer(*set, "K3I2", 2, true);
    RecordAnswer(*set, "K2I1", 4, false);
    // Counters outside the item cells are no queries.
    set->Cells[1][2].AskedAtDepth[1] = 50;
    set->Cells[3][1].AskedAtDepth[1] = 50;
    tWortKatStat stat;
    // The leftover value shows that counts are overwritten, not added to: nothing is asked at
    // depth 3, so 0 must come out.
    stat.Queries[3] = 99;
    ASSERT_TRUE(FillKatStatistics(set.get(), stat));
    // Depths run from 1 to 4 and index 0 stays 0. Depth 1 has K1I1 hit and K4I4 missed, so 2
    // queries and 1 hit; depth 2 has K3I2 hit twice; depth 4 has one miss.
    EXPECT_EQ(stat.Queries, (std::array<std::uint16_t, 5>{0, 2, 2, 0, 1}));
    EXPECT_EQ(stat.Hits, (std::array<std::uint16_t, 5>{0, 1, 2, 0, 0}));
    EXPECT_FALSE(FillKatStatistics(nullptr, stat));
}

} // namespace
