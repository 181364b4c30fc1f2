/*
 * Picks the tip for one exercise area from the last result stored there. ResultValue condenses
 * that result into one number, or kMissingDouble if there is none, and ChooseTip turns the number
 * into praise or into advice selected by tip number. The choice is a list of lines to show or, for
 * advice in the two span areas, the name of a file.
 */
#include "tips/TipChoice.h"

#include "tips/TipTexts.h"

#include "core/Random.h"

namespace tips {

// Adds up the hit percentages of the depths; it is a sum, not an average. 3 hits in 4 queries at
// one depth and 1 in 2 at another give 75 + 50 = 125. Depths without queries are skipped, as they
// would divide by zero.
double KatResultValue(const tKatStat& stat)
{
    double sum = 0;
    bool any = false;
    for (int d = 1; d <= kMaxDepth; ++d) {
        if (stat.Queries[d] == 0)
            continue;
        // The product is whole; only the division is taken in floating point.
        int hundredfold = stat.Hits[d] * 100;
        sum += static_cast<double>(hundredfold) / stat.Queries[d];
        any = true;
    }
    return any ? sum : kMissingDouble;
}

namespace {
// The pointer is only borrowed: the entry still belongs to the list.
template <class List> const auto* lastOf(const List& list)
{
    return list.empty() ? nullptr : list.back().get();
}
} // namespace

double ResultValue(int area, const tSessionResults* results)
{
    if (!results)
        return kMissingDouble;
    switch (area) {
    case kWordArea:
        if (const auto* s = lastOf(results->WortResults))
            return KatResultValue(*s);
        break;
    case kPictureArea:
        if (const auto* s = lastOf(results->BildResults))
            return KatResultValue(*s);
        break;
    case kTeleArea:
        if (const auto* s = lastOf(results->TeleResults))
            return s->SafeLength;
        break;
    case kMemoArea:
        if (const auto* s = lastOf(results->MemoResults))
            return s->SafeLength;
        break;
    default:
        break;
    }
    return kMissingDouble;
}

std::string AreaName(int area)
{
    switch (area) {
    case kWordArea:
        return "Wort-Fahndung";
    case kPictureArea:
        return "Bild-Fahndung";
    case kTeleArea:
        return "Telefonvermittlung";
    case kMemoArea:
        return "Memo-Protokoll";
    default:
        return "--";
    }
}

std::string AreaHeading(int area)
{
    switch (area) {
    case kWordArea:
        return "Tagestipp zur Wort-Fahndung";
    case kPictureArea:
        return "Tagestipp zur Bild-Fahndung";
    case kTeleArea:
        return "Tagestipp zur Telefonvermittlung";
    case kMemoArea:
        return "Tagestipp zum Memo-Protokoll";
    default:
        return "";
    }
}

namespace {
void addEmpty(tTipChoice& c)
{
    c.steps.push_back({tTipStep::EmptyLine, {}});
}

template <class Lines> void addLines(tTipChoice& c, const Lines& lines)
{
    for (std::string_view line : lines)
        c.steps.push_back({tTipStep::TipLine, std::string(line)});
}

tTipChoice chooseKatTip(int area, double value, int tipNumber)
{
    tTipChoice c;
    // The first threshold reached wins, so the table has to run from the highest value down.
    for (int g = 0; g < kKatPraiseGroups; ++g) {
        if (value >= kKatPraiseFrom[g]) {
            addEmpty(c);
            addLines(c, KatPraise[g]);
            return c;
        }
    }
    // A tip number outside the table has no advice rather than reading
    // beyond it.
    if (tipNumber < 1 || tipNumber > kAdviceTips)
        return c;
    const auto& table = area == kPictureArea ? PictureAdvice : WordAdvice;
    if (area == kPictureArea)
        addEmpty(c);
    // Tips count from 1 and take kAdviceLines entries each, so tip 3 starts at entry 2 *
    // kAdviceLines.
    auto first = table.begin() + (tipNumber - 1) * kAdviceLines;
    addLines(c, std::vector<std::string_view>(first, first + kAdviceLines));
    return c;
}

tTipChoice chooseSpanTip(double value, int tipNumber)
{
    tTipChoice c;
    if (value <= kSpanAdviceMax) {
        c.tipFile = TipFileName(tipNumber);
        return c;
    }
    addEmpty(c);
    // The limits are inclusive and must rise. A value above the last one leaves g at
    // kSpanPraiseUpTo.size(), so SpanPraise needs one group more than there are limits.
    int g = 0;
    while (g < static_cast<int>(kSpanPraiseUpTo.size()) && value > kSpanPraiseUpTo[g])
        ++g;
    addLines(c, SpanPraise[g]);
    return c;
}
} // namespace

tTipChoice ChooseTip(int area, double value, int tipNumber)
{
    // The marker is passed on unchanged and not calculated, so comparing doubles exactly works
    // here.
    if (value == kMissingDouble)
        return {};
    switch (area) {
    case kWordArea:
    case kPictureArea:
        return chooseKatTip(area, value, tipNumber);
    case kTeleArea:
    case kMemoArea:
        return chooseSpanTip(value, tipNumber);
    default:
        return {};
    }
}

std::string TipFileName(int tipNumber)
{
    return "tip" + std::to_string(tipNumber) + ".rtf";
}

std::string ReplaceName(std::string_view line, const std::string& name)
{
    std::string out;
    // Each # is replaced, and the inserted name is not scanned again, so a # inside it stays.
    for (char ch : line) {
        if (ch == '#')
            out += name;
        else
            out += ch;
    }
    return out;
}

int DrawTipNumber(int area)
{
    return area <= kPictureArea ? Random(7) + 1 : Random(9) + 1;
}

} // namespace tips
