/*
 * Checks how an area's results lead to a tip: percentages or a span length become a value, the
 * value and the tip number pick table lines or a tip file, and '#' in a line gives way to the
 * name. The first tests build statistics records by hand, while the threshold tests feed values
 * straight to ChooseTip, so a wrong limit shows apart from a wrong sum. The helpers turn steps and
 * tables into plain string lists to compare. The last tests hold the texts to their exact wording,
 * trailing spaces included.
 */
#include "tips/TipChoice.h"
#include "tips/TipTexts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tips;

namespace {

std::vector<std::string> linesOf(std::initializer_list<std::string_view> lines)
{
    return {lines.begin(), lines.end()};
}

// The table lines of a choice, in order, leaving out its own empty lines.
std::vector<std::string> tableLines(const tTipChoice& c)
{
    std::vector<std::string> out;
    for (const auto& s : c.steps)
        if (s.kind == tTipStep::TipLine)
            out.push_back(s.text);
    return out;
}

int leadingEmptySteps(const tTipChoice& c)
{
    int n = 0;
    while (n < static_cast<int>(c.steps.size()) && c.steps[n].kind == tTipStep::EmptyLine)
        ++n;
    return n;
}

std::vector<std::string> group(const auto& g)
{
    return {g.begin(), g.end()};
}

// Tips count from 1 while the table is one flat run of lines: with five lines to a tip, tip 3
// takes indexes 10 to 14. The number must lie between 1 and kAdviceTips to stay inside the array.
std::vector<std::string> adviceOf(const std::array<std::string_view, kAdviceTips * kAdviceLines>& t, int n)
{
    return {t.begin() + (n - 1) * kAdviceLines, t.begin() + n * kAdviceLines};
}

// Index 0 of both arrays is skipped, so the lists in the tests start with a 0 that keeps each
// depth at its own index.
tKatStat katStat(std::array<int, 5> queries, std::array<int, 5> hits)
{
    tKatStat s;
    for (int d = 1; d <= 4; ++d) {
        s.Queries[d] = static_cast<std::uint16_t>(queries[d]);
        s.Hits[d] = static_cast<std::uint16_t>(hits[d]);
    }
    return s;
}

} // namespace

TEST(TipNumber, DrawnInTheAreasRange)
{
    // The number is random, so many draws are made to give a value outside the range a good chance
    // to turn up. Seven is also the last number the advice table accepts.
    for (int i = 0; i < 200; ++i) {
        for (int area : {kWordArea, kPictureArea}) {
            const int n = DrawTipNumber(area);
            EXPECT_TRUE(n >= 1 && n <= 7) << n;
        }
        for (int area : {kTeleArea, kMemoArea}) {
            const int n = DrawTipNumber(area);
            EXPECT_TRUE(n >= 1 && n <= 9) << n;
        }
    }
}

TEST(KatResultValue, SumsThePercentagesOfAskedDepths)
{
    // 100 + 100 + 90 + 95 = 385
    EXPECT_DOUBLE_EQ(KatResultValue(katStat({0, 4, 2, 10, 20}, {0, 4, 2, 9, 19})), 385.0);
    // Depths 3 and 4 never asked: 100 + 100.
    EXPECT_DOUBLE_EQ(KatResultValue(katStat({0, 3, 5, 0, 0}, {0, 3, 5, 0, 0})), 200.0);
    // 1 of 3 is 33.33..., kept as a fraction.
    EXPECT_NEAR(KatResultValue(katStat({0, 3, 0, 0, 0}, {0, 1, 0, 0, 0})), 100.0 / 3, 1e-12);
    // With no depth asked there is no percentage to add, and the missing mark keeps this apart
    // from a true 0, which would bring up an advice tip.
    EXPECT_EQ(KatResultValue(katStat({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0})), kMissingDouble);
}

// Cut to sixteen bits, 700 * 100 = 70000 would become 4464, and 4464 / 700 gives about 6.4 instead
// of 100.
TEST(KatResultValue, HundredfoldHitsDoNotOverflowSixteenBits)
{
    // 700 hits * 100 is beyond 16 bits; the percentage must still be 100.
    EXPECT_DOUBLE_EQ(KatResultValue(katStat({0, 700, 0, 0, 0}, {0, 700, 0, 0, 0})), 100.0);
}

TEST(ResultValue, ReadsTheLastRecordOfTheArea)
{
    tSessionResults r;
    EXPECT_EQ(ResultValue(kWordArea, &r), kMissingDouble);
    EXPECT_EQ(ResultValue(kTeleArea, &r), kMissingDouble);
    EXPECT_EQ(ResultValue(kTeleArea, nullptr), kMissingDouble);

    auto first = std::make_unique<tWortKatStat>();
    first->Queries[1] = 2;
    first->Hits[1] = 2;
    auto last = std::make_unique<tWortKatStat>();
    last->Queries[1] = 4;
    last->Hits[1] = 1;
    r.WortResults.push_back(std::move(first));
    r.WortResults.push_back(std::move(last));
    // The last record has 1 hit in 4, which is 25; the first record's 100 must not be added or
    // averaged in.
    EXPECT_DOUBLE_EQ(ResultValue(kWordArea, &r), 25.0);
    EXPECT_EQ(ResultValue(kPictureArea, &r), kMissingDouble);

    auto bild = std::make_unique<tBmpKatStat>();
    bild->Queries[2] = 5;
    bild->Hits[2] = 4;
    r.BildResults.push_back(std::move(bild));
    EXPECT_DOUBLE_EQ(ResultValue(kPictureArea, &r), 80.0);

    auto tele = std::make_unique<tTeleStat>();
    tele->SafeLength = 7;
    r.TeleResults.push_back(std::move(tele));
    EXPECT_DOUBLE_EQ(ResultValue(kTeleArea, &r), 7.0);
    auto memo = std::make_unique<tBmpSndStat>();
    memo->SafeLength = kMissing;
    r.MemoResults.push_back(std::move(memo));
    // A record that exists but holds no length counts like no record.
    EXPECT_EQ(ResultValue(kMemoArea, &r), kMissingDouble);
    EXPECT_EQ(ResultValue(5, &r), kMissingDouble);
}

struct KatCase {
    double value;
    int praiseGroup; // 0..4 for K1..K5, -1 for the advice tip
};

// Runs once for each KatCase below, and each run covers both areas, since word and picture results
// share the same limits.
class KatThresholds : public ::testing::TestWithParam<KatCase> {};

TEST_P(KatThresholds, PicksThePraiseGroupOrTheAdvice)
{
    const KatCase& k = GetParam();
    const int tip = 4;
    for (int area : {kWordArea, kPictureArea}) {
        tTipChoice c = ChooseTip(area, k.value, tip);
        EXPECT_TRUE(c.tipFile.empty());
        if (k.praiseGroup >= 0) {
            EXPECT_EQ(tableLines(c), group(KatPraise[k.praiseGroup])) << k.value;
            EXPECT_EQ(leadingEmptySteps(c), 1);
            EXPECT_EQ(c.steps.size(), 1u + kKatPraiseLines);
        } else {
            const auto& table = area == kPictureArea ? PictureAdvice : WordAdvice;
            EXPECT_EQ(tableLines(c), adviceOf(table, tip)) << k.value;
            // Only the picture area puts an empty line before its advice.
            EXPECT_EQ(leadingEmptySteps(c), area == kPictureArea ? 1 : 0);
            EXPECT_EQ(c.steps.size(), (area == kPictureArea ? 1u : 0u) + kAdviceLines);
        }
    }
}

// Each lower limit belongs to the better group: 380, 350, 300, 250 and 200 still earn it. The
// values just below, such as 379.5 and 349.99, show that the sum is compared with its fraction;
// rounded first, 379.5 would become 380 and land in group 0.
INSTANTIATE_TEST_SUITE_P(AllSteps, KatThresholds,
                         ::testing::Values(KatCase{400, 0}, KatCase{385, 0}, KatCase{380, 0}, KatCase{379.5, 1},
                                           KatCase{350, 1}, KatCase{349.99, 2}, KatCase{300, 2}, KatCase{299.5, 3},
                                           KatCase{250, 3}, KatCase{249, 4}, KatCase{200, 4}, KatCase{199.9, -1},
                                           KatCase{0, -1}));

struct SpanCase {
    double value;
    int praiseGroup; // 0..5 for S1..S6, -1 for the tip file
};

class SpanThresholds : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanThresholds, PicksTheTipFileOrThePraiseGroup)
{
    const SpanCase& s = GetParam();
    for (int area : {kTeleArea, kMemoArea}) {
        tTipChoice c = ChooseTip(area, s.value, 3);
        // A span value leads to either a file or table steps, so each branch also checks that the
        // other part is empty.
        if (s.praiseGroup < 0) {
            EXPECT_EQ(c.tipFile, "tip3.rtf") << s.value;
            EXPECT_TRUE(c.steps.empty());
        } else {
            EXPECT_TRUE(c.tipFile.empty());
            EXPECT_EQ(tableLines(c), group(SpanPraise[s.praiseGroup])) << s.value;
            EXPECT_EQ(leadingEmptySteps(c), 1);
            EXPECT_EQ(c.steps.size(), 1u + kSpanPraiseLines);
        }
    }
}

// Lengths up to 5 lead to a file, 6 and 8 share the first praise, 9 to 12 have a group each, and
// 13 starts the last one, which 15 still gets.
INSTANTIATE_TEST_SUITE_P(AllSteps, SpanThresholds,
                         ::testing::Values(SpanCase{1, -1}, SpanCase{5, -1}, SpanCase{6, 0}, SpanCase{8, 0},
                                           SpanCase{9, 1}, SpanCase{10, 2}, SpanCase{11, 3}, SpanCase{12, 4},
                                           SpanCase{13, 5}, SpanCase{15, 5}));

TEST(ChooseTip, MissingResultOrUnknownAreaShowsNothing)
{
    for (int area : {kWordArea, kPictureArea, kTeleArea, kMemoArea})
        EXPECT_TRUE(ChooseTip(area, kMissingDouble, 1).empty()) << area;
    // The values 385 and 6 would earn praise in a known area, so the empty choice comes from the
    // area alone.
    EXPECT_TRUE(ChooseTip(0, 385, 1).empty());
    EXPECT_TRUE(ChooseTip(5, 6, 1).empty());
}

TEST(ChooseTip, KatTipNumberOutsideTheTableGivesNoAdvice)
{
    // A value of 10 is below 200 and leads to the advice table, where 7 is the last tip; 0 and 8
    // must not be used as an index.
    EXPECT_TRUE(ChooseTip(kWordArea, 10, 0).empty());
    EXPECT_TRUE(ChooseTip(kWordArea, 10, 8).empty());
    EXPECT_FALSE(ChooseTip(kWordArea, 10, 7).empty());
}

TEST(ChooseTip, SpanTipFileFollowsTheTipNumber)
{
    EXPECT_EQ(ChooseTip(kMemoArea, 5, 9).tipFile, "tip9.rtf");
    EXPECT_EQ(ChooseTip(kTeleArea, 2, 1).tipFile, "tip1.rtf");
}

TEST(TipTexts, PraiseGroupsAreWordForWord)
{
    EXPECT_EQ(group(KatPraise[0]), linesOf({"Detektiv #,", "herzlichen Dank für Ihre Mitarbeit!",
                                            "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.",
                                            "Stellen Sie sich neuen Lebensaufgaben!"}));
    EXPECT_EQ(group(KatPraise[3]), linesOf({"Detektiv #, ", "Sie sind auf der richtigen Spur.",
                                            "Lassen Sie sich nicht ablenken, ", "gehen Sie die Sache ruhig an!"}));
    EXPECT_EQ(group(KatPraise[4]), linesOf({"Detektiv #,", "Ihre Erfolge sind sichtbar!",
                                            "Sie fassen etwas mehr als die Hälfte aller", "Memo-Täter."}));
    EXPECT_EQ(group(SpanPraise[0])[2], "Wie w\xC3\xA4r\xC2\xB4s einmal mit einer anderen Aufgabe? ");
    // The empty last entry fills the group to its fixed length and still makes a table line of its
    // own.
    EXPECT_EQ(group(SpanPraise[3]), linesOf({"Stop! ", "Sie sind zu gut für diesen Programmteil!", ""}));
    EXPECT_EQ(group(SpanPraise[4])[1], "`Wetten-Dass?\xC2\xB4 trainieren wollen, dann wenden ");
    EXPECT_EQ(group(SpanPraise[5]),
              linesOf({"Diese Übung kann Ihnen nichts Neues mehr bieten! ", "Sie sind einfach zu gut!",
                       "Bitte wenden Sie sich anderen Aufgaben zu!"}));
}

TEST(TipTexts, PictureAdviceDiffersOnlyInTipsThreeAndSeven)
{
    std::vector<int> differing;
    for (int i = 0; i < kAdviceTips * kAdviceLines; ++i)
        if (WordAdvice[i] != PictureAdvice[i])
            differing.push_back(i);
    // With five lines to a tip, 10 and 11 are the first two lines of tip 3, and 30 = 6 * 5 is the
    // first line of tip 7.
    EXPECT_EQ(differing, (std::vector<int>{10, 11, 30}));
    EXPECT_EQ(adviceOf(PictureAdvice, 3),
              linesOf({"Haben Sie schon versucht, die Bilder ", "laut zu benennen?", "", "", ""}));
    EXPECT_EQ(adviceOf(WordAdvice, 3),
              linesOf({"Lesen Sie die Worte doch mal laut mit. ", "Das kann sehr beim Einprägen helfen!", "", "", ""}));
    // The space before the comma is part of the expected picture text and is what makes index 30
    // differ.
    EXPECT_EQ(PictureAdvice[30], "Sie sehen , auch ein Detektiv ist nur ein Mensch.");
    EXPECT_EQ(WordAdvice[30], "Sie sehen, auch ein Detektiv ist nur ein Mensch.");
}

TEST(TipTexts, WordAdviceQuotesAndAccents)
{
    EXPECT_EQ(adviceOf(WordAdvice, 2)[2], "Je mehr Meldungen zwischen `Fax` und Frage erscheinen, ");
    EXPECT_EQ(
        adviceOf(WordAdvice, 6),
        linesOf({"Manchmal muß man raten, \"wer oder was es", "gewesen sein könnte\". Diese Ratetechnik ist o.k.",
                 "und führt erstaunlich oft zum Erfolg. ", "Lassen Sie sich auch mal von Ihrer Ahnung leiten.", ""}));
    EXPECT_EQ(adviceOf(WordAdvice, 7)[4], "Und wie steht`s mit Ihnen?");
    EXPECT_EQ(adviceOf(WordAdvice, 1), linesOf({"Versuchen Sie bitte NICHT, sich ALLES zu merken,",
                                                "es kommt nur auf die letzten 4 Meldungen an, ",
                                                "alle anderen darf und muß man vergessen.", "", ""}));
}

TEST(ReplaceName, PutsTheNameForEveryHash)
{
    EXPECT_EQ(ReplaceName("Detektiv #,", "Anna"), "Detektiv Anna,");
    EXPECT_EQ(ReplaceName("# und #", "Jörg"), "Jörg und Jörg");
    EXPECT_EQ(ReplaceName("ohne", "Anna"), "ohne");
    EXPECT_EQ(ReplaceName("#", ""), "");
}

TEST(AreaNames, HeadingsAndCaptions)
{
    EXPECT_EQ(AreaName(1), "Wort-Fahndung");
    EXPECT_EQ(AreaName(3), "Telefonvermittlung");
    EXPECT_EQ(AreaName(0), "--");
    EXPECT_EQ(AreaHeading(2), "Tagestipp zur Bild-Fahndung");
    EXPECT_EQ(AreaHeading(4), "Tagestipp zum Memo-Protokoll");
}
