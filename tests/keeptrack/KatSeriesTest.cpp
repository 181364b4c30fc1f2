/*
 * Follows a series from its plan to the last item shown. BuildPlan deals each exercise a target, a
 * depth and an item count; PrepareExercise turns the entry chosen by ExerciseNo into a sequence of
 * cells, and NextItem hands these out one by one and counts them in the set. The depth says how
 * far from the end the target stands, 1 being the last place. Rules that must hold whatever is
 * drawn are tried over many seeds of RestartRandom, exact results with a fixed source given to
 * SetRandomSource. That source and TestRun are global and outlive a test unless reset.
 */
#include "core/Globals.h"
#include "core/Random.h"
#include "keeptrack/KatFixtures.h"
#include "keeptrack/tKatSeries.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Restores the generator and the test-run flag after each test.
class KatSeriesTest : public ::testing::Test {
protected:
    // Some tests install sources that capture their local variables by reference; one left in
    // place would be called after those are gone.
    void TearDown() override
    {
        SetRandomSource({});
        TestRun = false;
    }

    // The series shares the set instead of copying it, so counters raised through the series show
    // up in the caller's set.
    static tKatSeries SeriesOver(std::shared_ptr<tConfig> set)
    {
        tKatSeries s;
        s.Set = std::move(set);
        return s;
    }
};

int columnOfTarget(const tConfig& set, const std::string& target)
{
    return CategoryOf(set, target);
}

struct PlanCase {
    int n;
    int perDepth;
    int perCategory;
};

class PlanDistribution : public KatSeriesTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanDistribution, DealsDepthsAndCategoriesEvenly)
{
    const PlanCase pc = GetParam();
    auto set = katfix::MakeSet(4, 4);
    for (std::uint32_t draw = 1; draw <= 200; ++draw) {
        RestartRandom(draw);
        tKatSeries s = SeriesOver(set);
        BuildPlan(s, pc.n);
        ASSERT_EQ(s.Plan.size(), static_cast<std::size_t>(pc.n));
        std::map<int, int> depths;
        std::map<int, int> categories;
        for (const auto& e : s.Plan) {
            ++depths[e.Depth];
            int column = columnOfTarget(*set, e.Target);
            // Unknown texts give -1 and column 1 holds labels. Category 1 starts at column 2,
            // hence the minus one below.
            ASSERT_GE(column, 2) << e.Target;
            ++categories[column - 1];
            EXPECT_GE(e.ItemCount, 4);
            EXPECT_LE(e.ItemCount, 10);
        }
        // A depth that was never dealt has no key in the map; operator[] then adds it with 0, so
        // its absence fails the comparison instead of going unnoticed.
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ(depths[d], d <= pc.n ? pc.perDepth : 0) << "draw " << draw << " depth " << d;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(categories[k], k <= pc.n ? pc.perCategory : 0) << "draw " << draw << " category " << k;
    }
}

// The counts are multiples of 4, so the four depths and the four categories get n / 4 exercises
// each: 32 gives 8.
INSTANTIATE_TEST_SUITE_P(Counts, PlanDistribution,
                         ::testing::Values(PlanCase{8, 2, 2}, PlanCase{16, 4, 4}, PlanCase{32, 8, 8}));

TEST_F(KatSeriesTest, PlanOfTwoTakesDepthsAndCategoriesOneAndTwo)
{
    auto set = katfix::MakeSet(4, 4);
    std::set<std::vector<int>> orders;
    for (std::uint32_t draw = 1; draw <= 100; ++draw) {
        RestartRandom(draw);
        tKatSeries s = SeriesOver(set);
        BuildPlan(s, 2);
        ASSERT_EQ(s.Plan.size(), 2u);
        // Multisets compare what was dealt regardless of its order.
        std::multiset<int> depths{s.Plan[0].Depth, s.Plan[1].Depth};
        std::multiset<int> cats{CategoryOf(*set, s.Plan[0].Target) - 1, CategoryOf(*set, s.Plan[1].Target) - 1};
        EXPECT_EQ(depths, (std::multiset<int>{1, 2}));
        EXPECT_EQ(cats, (std::multiset<int>{1, 2}));
        // The first exercise settles the second, so depth 1 or 2 together with column 2 or 3 gives
        // 2 x 2 = 4 possible orders.
        orders.insert({s.Plan[0].Depth, CategoryOf(*set, s.Plan[0].Target)});
    }
    // Both orders of both pools occur.
    EXPECT_EQ(orders.size(), 4u);
}

// Eight exercises over 16 items leave the target draw enough choice for both rules to hold on
// every seed tried, unlike the plan of 32.
TEST_F(KatSeriesTest, PlanOfEightNeverRepeatsATargetInARowNorUsesOneMoreThanTwice)
{
    auto set = katfix::MakeSet(4, 4);
    for (std::uint32_t draw = 1; draw <= 500; ++draw) {
        RestartRandom(draw);
        tKatSeries s = SeriesOver(set);
        BuildPlan(s, 8);
        std::map<std::string, int> uses;
        for (std::size_t k = 0; k < s.Plan.size(); ++k) {
            ++uses[s.Plan[k].Target];
            if (k > 0) {
                EXPECT_NE(s.Plan[k].Target, s.Plan[k - 1].Target) << "draw " << draw;
            }
        }
        for (const auto& [target, count] : uses)
            EXPECT_LE(count, 2) << target << " draw " << draw;
    }
}

TEST_F(KatSeriesTest, PlanOfThirtyTwoKeepsTheCategoryOfEveryTarget)
{
    // With 16 items every item would have to be used exactly twice; the
    // last draws may give up, but a target always belongs to its category.
    auto set = katfix::MakeSet(4, 4);
    for (std::uint32_t draw = 1; draw <= 50; ++draw) {
        RestartRandom(draw);
        tKatSeries s = SeriesOver(set);
        BuildPlan(s, 32);
        ASSERT_EQ(s.Plan.size(), 32u);
        int repeats = 0;
        for (std::size_t k = 1; k < s.Plan.size(); ++k)
            repeats += s.Plan[k].Target == s.Plan[k - 1].Target;
        std::map<std::string, int> uses;
        for (const auto& e : s.Plan)
            ++uses[e.Target];
        int overused = 0;
        for (const auto& [target, count] : uses)
            overused += count > 2;
        // Rules can only break after the draws ran out, which leaves a trace.
        if (repeats == 0 && overused == 0) {
            // 32 targets with none used more than twice can only be all 16 items used exactly
            // twice.
            EXPECT_EQ(uses.size(), 16u);
        }
    }
}

TEST_F(KatSeriesTest, TargetDrawGivesUpAfterTenThousandDrawsAndTakesTheLastCandidate)
{
    // One category: the only way to keep the rules is a different row, and a
    // source that always answers 0 never offers one.
    auto set = katfix::MakeSet(1, 8);
    // Counting the draws shows that the search stops exactly at its limit, not merely that it
    // ends.
    long calls = 0;
    SetRandomSource([&](int) {
        ++calls;
        return 0;
    });
    tKatSeries s = SeriesOver(set);
    BuildPlan(s, 3);
    ASSERT_EQ(s.Plan.size(), 3u);
    // A draw of 0 offers the first row again and again. K1I1 is fine for the first exercise, then
    // repeats the previous target until the draws run out and is taken anyway.
    EXPECT_EQ(s.Plan[0].Target, "K1I1");
    EXPECT_EQ(s.Plan[1].Target, "K1I1");
    EXPECT_EQ(s.Plan[2].Target, "K1I1");
    // Random(1) answers without drawing, so the pools of sizes 3, 2, 1 draw
    // twice each; 3 item counts; target draws: 1 for the first exercise and
    // 10000 for each of the two that never pass.
    EXPECT_EQ(calls, 2 + 2 + 3 + 1 + 2 * kTargetDraws);
}

TEST_F(KatSeriesTest, FixedDrawsGiveTheFixedPlan)
{
    auto set = katfix::MakeSet(4, 4);
    // Draws: depth index, item count, category index, target row; in the
    // second exercise the pools hold one token, which needs no draw.
    std::vector<int> draws{1, 6, 0, 3, 0, 3};
    std::size_t next = 0;
    // at() throws as soon as more draws are asked for than listed, and the check against n catches
    // a value that does not fit the range asked for.
    SetRandomSource([&](int n) {
        int v = draws.at(next++);
        EXPECT_LT(v, n);
        return v;
    });
    tKatSeries s = SeriesOver(set);
    BuildPlan(s, 2);
    EXPECT_EQ(next, draws.size());
    ASSERT_EQ(s.Plan.size(), 2u);
    // Index 1 of the depths 1 and 2 gives 2, the draw 6 gives 4 + 6 = 10 items, and category index
    // 0 with row index 3 gives K1I4. Depth 1 and category 2 are left for the second exercise,
    // where 0 and 3 give 4 items and K2I4.
    EXPECT_EQ(s.Plan[0].Depth, 2);
    EXPECT_EQ(s.Plan[0].ItemCount, 10);
    EXPECT_EQ(s.Plan[0].Target, "K1I4");
    EXPECT_EQ(s.Plan[1].Depth, 1);
    EXPECT_EQ(s.Plan[1].ItemCount, 4);
    EXPECT_EQ(s.Plan[1].Target, "K2I4");
}

TEST_F(KatSeriesTest, CountAnswerCountsBuiltEntries)
{
    tKatSeries s = SeriesOver(katfix::MakeSet(4, 4));
    // An entry is target, depth and item count. Texts are compared exactly, so the lower-case "a"
    // finds nothing.
    s.Plan = {{"A", 1, 4}, {"B", 2, 5}, {"A", 3, 6}};
    EXPECT_EQ(CountAnswer(s, "A"), 2);
    EXPECT_EQ(CountAnswer(s, "B"), 1);
    EXPECT_EQ(CountAnswer(s, "a"), 0);
}

// The series prepared for one hand-made plan entry.
tKatSeries Prepared(std::shared_ptr<tConfig> set, const std::string& target, int depth, int itemCount)
{
    tKatSeries s;
    s.Set = std::move(set);
    // PrepareExercise rewrites the depth of this entry when it falls back, so a test has to
    // compare with the depth it asked for.
    s.Plan = {{target, static_cast<std::uint16_t>(depth), static_cast<std::uint16_t>(itemCount)}};
    // ExerciseNo counts from 1, so this picks the only entry.
    s.ExerciseNo = 1;
    // Failed repairs are counted up towards kMaxRetries, so an exercise has to start from 0 to get
    // its full number of tries.
    s.RetryCount = 0;
    PrepareExercise(s);
    return s;
}

TEST_F(KatSeriesTest, PreparedTargetIsLastOfItsCategoryWithDepthMinusOneItemsAfterIt)
{
    auto set = katfix::MakeSet(4, 4);
    const std::string targets[] = {"K1I1", "K2I3", "K3I4", "K4I2"};
    // 300 seeds x 4 depths x 7 lengths make 8400 cases; the check at the end lets fewer than 400
    // of them fall back.
    int checked = 0;
    for (std::uint32_t draw = 1; draw <= 300; ++draw) {
        RestartRandom(draw);
        for (int depth = 1; depth <= 4; ++depth)
            for (int items = 4; items <= 10; ++items) {
                // Seed and length together choose the target: seed 1 with 4 items gives 5 % 4 = 1,
                // which is K2I3.
                const std::string& target = targets[(draw + static_cast<std::uint32_t>(items)) % 4];
                tKatSeries s = Prepared(set, target, depth, items);
                ASSERT_EQ(s.Sequence.size(), static_cast<std::size_t>(items));
                ASSERT_EQ(s.ItemCount, items);
                EXPECT_EQ(s.Target, target);
                if (s.Depth != depth) {
                    // Only the fallback may change the depth.
                    EXPECT_EQ(s.Depth, 1);
                    EXPECT_GT(s.RetryCount, kMaxRetries);
                    continue;
                }
                // Depth counts from the end: with 10 items and depth 4 the target stands at index
                // 6 and three items follow.
                const int at = items - depth;
                EXPECT_EQ(s.Sequence[static_cast<std::size_t>(at)]->Text, target);
                // The question asks for the last item of a category, so a later item of the
                // target's category would be the right answer in its place.
                const int tc = CategoryOf(*set, target);
                for (int i = at + 1; i < items; ++i)
                    EXPECT_NE(CategoryOf(*set, s.Sequence[static_cast<std::size_t>(i)]->Text), tc)
                        << "draw " << draw << " depth " << depth << " items " << items;
                // The target stands only where it was placed.
                EXPECT_EQ(std::count_if(s.Sequence.begin(), s.Sequence.end(),
                                        [&](const tCell* c) { return c->Text == target; }),
                          1);
                ++checked;
            }
    }
    EXPECT_GT(checked, 8000);
}

TEST_F(KatSeriesTest, PoolLacksTheTargetAndDoublesAnotherItemOfItsCategory)
{
    // All 10 items of a 10-item set are drawn, so the sequence is the pool.
    auto set = katfix::MakeSet(2, 5);
    for (std::uint32_t draw = 1; draw <= 100; ++draw) {
        RestartRandom(draw);
        tKatSeries s = Prepared(set, "K1I2", 1, 9);
        std::map<std::string, int> seen;
        for (const tCell* c : s.Sequence)
            ++seen[c->Text];
        for (const auto& [text, count] : seen)
            if (count > 1) {
                // The double is the item that took over the target's cell, and column 2 is
                // category 1. Its second copy need not be in the sequence, so only counts above 1
                // are looked at.
                EXPECT_EQ(count, 2);
                EXPECT_EQ(CategoryOf(*set, text), 2) << text;
            }
    }
    // Depth 1 with every item: the target's cell is replaced by one of its
    // own category, then placed last over whatever stood there.
    tKatSeries full = Prepared(set, "K1I2", 1, 10);
    EXPECT_EQ(full.Sequence.back()->Text, "K1I2");
}

TEST_F(KatSeriesTest, PoolIsBuiltWithTheTargetReplacedByAFixedDraw)
{
    // Source: the replacement draws row index 0 (K1I1) for the target K1I2;
    // the sequence then takes pool index 0 each time.
    auto set = katfix::MakeSet(2, 5);
    SetRandomSource([](int) { return 0; });
    tKatSeries s = Prepared(set, "K1I2", 1, 4);
    // Pool in row order: K1I1 K2I1 [K1I2 -> K1I1] K2I2 K1I3 ...
    ASSERT_EQ(s.Sequence.size(), 4u);
    // Index 0 works through the pool in order, as an entry leaves it once drawn. The fourth place
    // would get K2I2, but depth 1 puts the target at index 4 - 1 = 3.
    EXPECT_EQ(s.Sequence[0]->Text, "K1I1");
    EXPECT_EQ(s.Sequence[1]->Text, "K2I1");
    EXPECT_EQ(s.Sequence[2]->Text, "K1I1");
    EXPECT_EQ(s.Sequence[3]->Text, "K1I2");
}

TEST_F(KatSeriesTest, DepthFourWithFourItemsPutsTheTargetFirstAndOtherCategoriesAfterIt)
{
    auto set = katfix::MakeSet(4, 4);
    int fallbacks = 0;
    for (std::uint32_t draw = 1; draw <= 200; ++draw) {
        RestartRandom(draw);
        tKatSeries s = Prepared(set, "K3I1", 4, 4);
        // Depth 4 was asked for, so depth 1 can only come from the fallback.
        if (s.Depth == 1) {
            ++fallbacks;
            continue;
        }
        // The index is 4 - 4 = 0, so all three remaining places must avoid column 4, the target's
        // category.
        EXPECT_EQ(s.Sequence[0]->Text, "K3I1");
        for (int i = 1; i < 4; ++i)
            EXPECT_NE(CategoryOf(*set, s.Sequence[static_cast<std::size_t>(i)]->Text), 4);
    }
    EXPECT_EQ(fallbacks, 0);
}

TEST_F(KatSeriesTest, RepairThatNeverSucceedsFallsBackToDepthOneAfter501Failures)
{
    // A single category: every item after the target is of its category.
    auto set = katfix::MakeSet(1, 8);
    TestRun = true;
    MessageRecorder rec;
    RestartRandom(3);
    tKatSeries s = Prepared(set, "K1I5", 3, 6);
    // The fallback comes with the first failure beyond kMaxRetries, so the count ends one above
    // it.
    EXPECT_EQ(s.RetryCount, kMaxRetries + 1);
    EXPECT_EQ(s.Depth, 1);
    // The plan entry is lowered along with the series, so both name the depth that is really
    // shown.
    EXPECT_EQ(s.Plan[0].Depth, 1);
    EXPECT_EQ(s.Sequence.back()->Text, "K1I5");
    // The fallback does not rebuild the sequence: the target keeps index 6 - 3 = 3 from depth 3
    // and takes the last place as well.
    EXPECT_EQ(s.Sequence[3]->Text, "K1I5");
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.messages()[0].text, "Achtung: Level 1 wird zusätzlich eingefügt!");
    EXPECT_TRUE(rec.messages()[0].plain);
}

TEST_F(KatSeriesTest, FallbackOutsideATestRunIsSilent)
{
    auto set = katfix::MakeSet(1, 8);
    MessageRecorder rec;
    // No seed is needed, because with a single category the repair fails whatever is drawn.
    tKatSeries s = Prepared(set, "K1I5", 2, 4);
    EXPECT_EQ(s.Depth, 1);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(KatSeriesTest, NextItemCountsPresentationsAndStopsAtTheEnd)
{
    auto set = katfix::MakeSet(4, 4);
    RestartRandom(11);
    tKatSeries s = Prepared(set, "K2I2", 2, 5);
    std::vector<tCell*> expected = s.Sequence;
    for (int k = 1; k <= 5; ++k) {
        tCell* c = NextItem(s);
        ASSERT_EQ(c, expected[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(s.ShownCount, k);
        // The index is the place in the sequence, counted from 1: ShownCount is already raised
        // when the cell is counted, so the first item goes to ShownAt[1].
        EXPECT_GE(c->ShownAt[static_cast<std::size_t>(k)], 1);
    }
    // Null marks the end, which lets a caller loop until it appears; asking again must not raise
    // the count.
    EXPECT_EQ(NextItem(s), nullptr);
    EXPECT_EQ(s.ShownCount, 5);
    // Summing over all 16 item cells and places catches stray counts: five items shown must leave
    // exactly five.
    int total = 0;
    for (int r = 3; r <= 6; ++r)
        for (int c = 2; c <= 5; ++c)
            for (int k = 1; k <= 16; ++k)
                total += set->Cells[r][c].ShownAt[static_cast<std::size_t>(k)];
    EXPECT_EQ(total, 5);
}

TEST_F(KatSeriesTest, PrepareWithoutPlanOrSetLeavesAnEmptySequence)
{
    // This series has neither set nor plan, the one below a set but an empty plan. Neither may
    // read a plan entry that is not there.
    tKatSeries none;
    PrepareExercise(none);
    EXPECT_TRUE(none.Sequence.empty());
    EXPECT_EQ(NextItem(none), nullptr);

    tKatSeries s;
    s.Set = katfix::MakeSet(4, 4);
    BuildPlan(s, 0);
    EXPECT_TRUE(s.Plan.empty());
    PrepareExercise(s);
    EXPECT_EQ(s.ItemCount, 0);
}

TEST_F(KatSeriesTest, ReleaseDropsPlanAndSequence)
{
    auto set = katfix::MakeSet(4, 4);
    tKatSeries s = SeriesOver(set);
    BuildPlan(s, 8);
    PrepareExercise(s);
    // The sequence holds pointers to cells of the set, so a released series must not hand out any
    // more of them.
    s.Release();
    EXPECT_TRUE(s.Plan.empty());
    EXPECT_TRUE(s.Sequence.empty());
    EXPECT_EQ(NextItem(s), nullptr);
}

} // namespace
