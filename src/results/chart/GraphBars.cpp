/*
 * Turns the counters of a finished series into named percentage bars and builds the German chart
 * titles. Each bar list is made the same way: barOf drops counters that make no sense, then
 * HitPercent works out the value. The functions keep no state, so the result depends on the
 * arguments alone.
 */
#include "results/chart/GraphBars.h"

#include "core/Round.h"

double HitPercent(long correct, long asked)
{
    // Avoids dividing by zero; the bar builders have already left out such counters through barOf.
    if (asked <= 0)
        return 0;
    // Rounding the thousandths and then dividing by 10 leaves one decimal. 2 of 3 gives 666.67,
    // then 667, then 66.7; the tie 1 of 16 gives 62.5, then 62, then 6.2.
    return RoundHalfEven(static_cast<double>(correct) * 1000.0 / static_cast<double>(asked)) / 10.0;
}

namespace {
// Only counters a series can produce make a bar: something was asked, and
// no more answers were right than were asked.
bool barOf(long correct, long asked)
{
    return asked > 0 && correct >= 0 && correct <= asked;
}
} // namespace

std::vector<tGraphBar> KatCategoryBars(const tKatGraphCounts& counts)
{
    std::vector<tGraphBar> bars;
    // A skipped category leaves no gap, so a bar's index need not be the index of its category.
    for (const auto& c : counts.Categories)
        if (barOf(c.Correct, c.Asked))
            bars.push_back({c.Name, HitPercent(c.Correct, c.Asked)});
    return bars;
}

std::string DepthName(int depth)
{
    switch (depth) {
    case 1:
        return "letztes";
    case 2:
        return "vorletztes";
    case 3:
        return "drittletztes";
    case 4:
        return "viertletztes";
    default:
        return {};
    }
}

std::vector<tGraphBar> KatDepthBars(const tKatGraphCounts& counts)
{
    std::vector<tGraphBar> bars;
    // Depths count from 1 and slot 0 of the arrays stays unused. DepthName has names for 1 to 4
    // only, so a larger kMaxDepth would give bars without a name.
    for (int d = 1; d <= kMaxDepth; ++d)
        if (barOf(counts.HitAtDepth[d], counts.AskedAtDepth[d]))
            bars.push_back({DepthName(d), HitPercent(counts.HitAtDepth[d], counts.AskedAtDepth[d])});
    return bars;
}

namespace {
// Serves both record types through the field names they share: MinLength, MaxLength,
// TrialsPerLength and HitsPerLength.
template <class Stat> std::vector<tGraphBar> lengthBars(const Stat& stat)
{
    std::vector<tGraphBar> bars;
    // A record with lengths beyond its counters shows the lengths it has.
    const int last = std::min<int>(stat.MaxLength, static_cast<int>(stat.TrialsPerLength.size()) - 1);
    // The length itself is the index. With MaxLength 9 and 8 trial counters the last length is 7;
    // without counters it is -1 and, from a MinLength of 0 or more, no bar is made. HitsPerLength
    // must reach as far as TrialsPerLength.
    for (int len = stat.MinLength; len <= last; ++len)
        if (barOf(stat.HitsPerLength[len], stat.TrialsPerLength[len]))
            bars.push_back(
                {"% Länge " + std::to_string(len), HitPercent(stat.HitsPerLength[len], stat.TrialsPerLength[len])});
    return bars;
}
} // namespace

std::vector<tGraphBar> SpanLengthBars(const tTeleStat& stat)
{
    return lengthBars(stat);
}

std::vector<tGraphBar> SpanLengthBars(const tBmpSndStat& stat)
{
    return lengthBars(stat);
}

std::string TeleModeText(int mode)
{
    switch (mode) {
    case 1:
        return "nur Hören";
    case 2:
        return "nur Lesen";
    case 3:
        return "Hören und Lesen";
    default:
        return {};
    }
}

std::string MemoModeText(int mode)
{
    switch (mode) {
    case 1:
        return "nur Hören";
    case 2:
        return "nur Sehen";
    case 3:
        return "Hören und Sehen";
    default:
        return {};
    }
}

std::string TeleGraphTitle(const tTeleStat& stat)
{
    return "Telefonvermittlung (" + TeleModeText(stat.Mode) + ", " + std::to_string(stat.TrialCount) + " Übungen)";
}

std::string MemoGraphTitle(const tBmpSndStat& stat)
{
    return "Memo-Protokoll (" + MemoModeText(stat.Mode) + ", " + std::to_string(stat.TrialCount) + " Übungen)";
}

std::string KatCategoryTitle(int kind)
{
    // Any kind other than 1 gets the title for words.
    return kind == 1 ? "Bildfahndung: Treffer pro Kategorie" : "Wortfahndung: Treffer pro Kategorie";
}

std::string KatDepthTitle(int kind)
{
    return kind == 1 ? "Bildfahndung: Treffer pro Position" : "Wortfahndung: Treffer pro Position";
}
