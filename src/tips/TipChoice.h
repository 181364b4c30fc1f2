#pragma once
// Which tip the tips window shows: the result of the area's last series
// decides between praise and advice.
#include "users/Stats.h"
#include "users/WorkArea.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tips {

// Sum of the hit percentages of the depths that were asked (at most 400);
// kMissingDouble when no depth was asked.
double KatResultValue(const tKatStat& stat);
// The area's result of its last series in the run: the keep-track sum or
// the span SafeLength; kMissingDouble when there is none.
double ResultValue(int area, const tSessionResults* results);

// "Wort-Fahndung" ... "Memo-Protokoll", "--" for anything else.
std::string AreaName(int area);
// "Tagestipp zur Wort-Fahndung" ...; empty for anything else.
std::string AreaHeading(int area);

// One step of filling the tip view: an empty line of its own, or a table
// line (which the view adds after an empty line, with the name put in).
struct tTipStep {
    enum Kind { EmptyLine, TipLine };
    Kind kind = EmptyLine;
    std::string text;
    bool operator==(const tTipStep&) const = default;
};

struct tTipChoice {
    std::vector<tTipStep> steps;
    // Set when the tip is a rich-text page of the installation ("tip3.rtf").
    std::string tipFile;
    bool empty() const { return steps.empty() && tipFile.empty(); }
};

tTipChoice ChooseTip(int area, double value, int tipNumber);

// A random tip number: 1..7 for the keep-track areas, 1..9 for the span areas.
int DrawTipNumber(int area);

// "tip" + n + ".rtf".
std::string TipFileName(int tipNumber);
// Every # becomes the detective's name.
std::string ReplaceName(std::string_view line, const std::string& name);

// Result thresholds of the keep-track praise (K1..K5) and the span praise
// (S1..S5; above the last, S6); a span result up to kSpanAdviceMax gets the
// advice page.
inline constexpr std::array<double, 5> kKatPraiseFrom{380, 350, 300, 250, 200};
inline constexpr double kSpanAdviceMax = 5;
inline constexpr std::array<double, 5> kSpanPraiseUpTo{8, 9, 10, 11, 12};

} // namespace tips
