#pragma once
// A detective's progress over weeks and months: one value per day with a
// series, read from the monthly record files and the records of this run.
#include "users/Stats.h"

#include <string>
#include <vector>

// What the record files and the run hold, as plain copies. Records without a
// usable date are left out; a file that is missing or ends in the middle of
// a record gives its complete records and is named in Problems.
struct tProgressRecords {
    std::vector<tTeleStat> Tele;
    std::vector<tBmpSndStat> Memo;
    std::vector<tWortKatStat> Wort;
    std::vector<tBmpKatStat> Bild;
    std::vector<std::string> Problems;
};

// Reads the user's record files, each once and only his own, by their names
// in dataDir (OwnRecordFiles; listed names of anything else are named in
// Problems), and adds the records of the run, dated today whatever their
// start time says.
tProgressRecords ReadProgressRecords(const tUser& user, const std::string& dataDir, const tSessionResults* run,
                                     double today);

enum class ProgressPeriod { Weeks4 = 0, Months3 = 1, Months12 = 2, All = 3 };
// The first day the period shows, given today; 0 for all.
double PeriodStart(ProgressPeriod period, double today);

// The days a chart of one area (1 span exercises, else keep-track) shows:
// the period back from today (for all: from the first series, at least four
// weeks), and on to the last series when one is dated after today (the
// computer's clock has been set back since it was written), so that no
// series is left out.
struct tProgressDays {
    double From = 0.0;
    double To = 0.0;
};
tProgressDays ProgressDays(const tProgressRecords& records, int area, ProgressPeriod period, double today);

struct tProgressPoint {
    double Day = 0.0;   // days since 30.12.1899, whole
    double Value = 0.0; // safe length, or hit rate in per cent
    int Series = 0;     // how many series went into the value
};

// One line: the days with a usable value, in order of time.
using tProgressLine = std::vector<tProgressPoint>;

// The safe length per day of one mode (1..3), the mean where several series
// were done; implausible lengths count as no value.
tProgressLine TeleProgress(const std::vector<tTeleStat>& records, int mode, double from, double to);
tProgressLine MemoProgress(const std::vector<tBmpSndStat>& records, int mode, double from, double to);
// The hit rate per day over all depths (all hits / all questions of the
// day). A depth with more hits than questions counts as no value.
tProgressLine KatProgress(const std::vector<tKatStat>& records, double from, double to);
template <class Kat> tProgressLine KatProgressOf(const std::vector<Kat>& records, double from, double to)
{
    return KatProgress(std::vector<tKatStat>(records.begin(), records.end()), from, to);
}

// The change between the mean of the first two weeks and that of the last
// two weeks the line covers; false when the line covers too few days
// (less than four weeks, or a window without a value). With the last day of
// the period shown, the last two weeks may end there, after the line's last
// day (the days since the last series count as days of the period).
bool ProgressChange(const tProgressLine& line, double& change, double periodEnd = 0.0);

// "+1,0 Ziffern", "−12 Prozentpunkte": the change with a German decimal comma
// and a real minus sign.
std::string FormatChange(double change, const std::string& unit, int decimals);

// "dd.mm.yyyy".
std::string ProgressDate(double day);

// The line in words above a chart: first and last day shown, number of
// series, and the change per line (named, with the unit), or that the days
// are too few. Lines without any value are left out of the change part.
struct tNamedLine {
    std::string Name; // "Hören", or empty for a chart with one line
    const tProgressLine* Line = nullptr;
};
std::string ProgressSummary(const std::vector<tNamedLine>& lines, const std::string& unit, int decimals,
                            double periodEnd = 0.0);

// The unit of a change of a rate in per cent: the difference of two rates
// is in points, not per cent of the first.
inline constexpr const char* kPercentPoints = "Prozentpunkte";
