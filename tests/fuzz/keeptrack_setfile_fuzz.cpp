// The set-file reader on arbitrary bytes; a parsed set must also survive a
// whole series being planned and prepared on it.
#include "core/Random.h"
#include "keeptrack/SetFile.h"
#include "keeptrack/tKatSeries.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {
bool distinctTexts(const tConfig& set)
{
    std::set<std::string> seen;
    for (int r = kFirstItemRow; r <= set.RowCount; ++r)
        for (int c = 1; c <= set.ColCount; ++c) {
            const std::string& text = set.Cells[r][c].Text;
            if (c == 1 && text.empty())
                continue;
            if (text.empty() || !seen.insert(text).second)
                return false;
        }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tSetFileContents contents;
    std::string error;
    const bool checkDisplayTime = size > 0 && (data[0] & 1);
    if (!ParseCategorySets(bytes, "std.cfg", checkDisplayTime, contents, error))
        return 0;
    if (contents.Sets.empty() || (checkDisplayTime && contents.DisplayTime <= 0))
        __builtin_trap();
    RestartRandom(static_cast<std::uint32_t>(size));
    for (const auto& set : contents.Sets) {
        // A single category, or texts shared between cells (an empty grid
        // above all), send every deeper exercise through all its repair
        // retries; that is slow, not wrong, and would stall the run.
        if (set->CategoryCount() < 2 || !distinctTexts(*set))
            continue;
        tKatSeries series;
        series.Set = set;
        BuildPlan(series, 4);
        for (series.ExerciseNo = 1; series.ExerciseNo <= series.Plan.size(); ++series.ExerciseNo) {
            series.RetryCount = 0;
            PrepareExercise(series);
            while (NextItem(series)) {
            }
            RecordAnswer(*set, series.Target, series.Depth, true);
        }
        if (contents.Sets.size() > 4)
            break;
    }
    return 0;
}
