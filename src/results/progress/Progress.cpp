/*
 * Reads a detective's records into plain copies, reduces them to one point per calendar day and
 * puts the change over time into words. ReadProgressRecords supplies the records, ProgressDays the
 * range of days, and the line functions turn both into points sorted by day. ProgressSummary then
 * words those lines with the help of ProgressChange and FormatChange. Days are whole numbers held
 * in doubles, and ranges include both their ends.
 */
#include "results/progress/Progress.h"

#include "core/Binary.h"
#include "core/DateTime.h"
#include "core/FileAccess.h"
#include "core/Paths.h"
#include "users/DetectiveFiles.h"
#include "users/Plausible.h"
#include "users/RecordFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {
constexpr double kTwoWeeks = 14.0;

bool usableDate(double t)
{
    // Day 1 is 31.12.1899; anything earlier or beyond the year 9999 is damage.
    return std::isfinite(t) && t >= 1.0 && t < 2958466.0;
}

// Every record file of the kind once, only the detective's own, found by
// its name in the data folder (the same rule as the export and closing).
template <class Record>
void readFiles(const tUser& user, StatKind kind, const std::string& dataDir, std::vector<Record>& out,
               std::vector<std::string>& problems)
{
    const tOwnRecordFiles files = OwnRecordFiles(user, kind, dataDir);
    for (const std::string& refused : files.refused)
        problems.push_back(BareFileName(refused) + " gehört nicht zu " + user.Name + " und wird nicht gelesen.");
    for (const std::string& path : files.files) {
        std::string bytes;
        std::string error;
        // A file that can't be read is reported and skipped, so the remaining files still count.
        if (!ReadSoleFile(path, bytes, &error)) {
            problems.push_back(BareFileName(path) + ": " + error);
            continue;
        }
        ByteReader in(bytes);
        while (!in.atEnd()) {
            Record rec;
            // After a failed decode the start of the next record is unknown, so the rest of the
            // file is given up; the records read before it stay.
            if (!DecodeRecord(in, rec)) {
                problems.push_back(BareFileName(path) + " endet mitten in einem Datensatz.");
                break;
            }
            // A record with a bad date is dropped without a report, and reading goes on with the
            // next one.
            if (usableDate(rec.StartTime))
                out.push_back(rec);
        }
    }
}

template <class Record>
void addRun(const std::vector<std::unique_ptr<Record>>& run, double today, std::vector<Record>& out)
{
    for (const auto& rec : run) {
        if (!rec)
            continue;
        // Only the copy gets the new date; the session's own record keeps its start time.
        out.push_back(*rec);
        out.back().StartTime = today;
    }
}

// Mean per day of the values handed in, for the days within from..to.
class DayMeans {
public:
    void add(double time, double value, double from, double to)
    {
        // The time of day is cut off, so 40000.3 and 40000.9 both count for day 40000.
        const double day = std::floor(time);
        if (day < from || day > to)
            return;
        auto& s = sums_[day];
        s.first += value;
        s.second += 1;
    }
    // The map is sorted by day, which gives the order that ProgressChange and ProgressSummary rely
    // on when they take the front and back of a line as its first and last day. An entry exists
    // only once a value was added, so the count is at least 1.
    tProgressLine line() const
    {
        tProgressLine line;
        for (const auto& [day, s] : sums_)
            line.push_back({day, s.first / s.second, s.second});
        return line;
    }

private:
    std::map<double, std::pair<double, int>> sums_;
};

template <class Span>
tProgressLine spanProgress(const std::vector<Span>& records, int mode, double from, double to, int lo, int hi)
{
    DayMeans means;
    for (const Span& rec : records) {
        if (rec.Mode != mode || rec.SafeLength == kMissing || !IsPlausibleSpanLength(rec.SafeLength, lo, hi))
            continue;
        means.add(rec.StartTime, rec.SafeLength, from, to);
    }
    return means.line();
}

// Weighs each day equally, however many series it had: a day with five series at 6 and a day with
// one at 8 give 7. The flag tells an empty window from a real mean of 0.
double windowMean(const tProgressLine& line, double first, double last, bool& any)
{
    double sum = 0.0;
    int n = 0;
    for (const tProgressPoint& p : line)
        if (p.Day >= first && p.Day <= last) {
            sum += p.Value;
            ++n;
        }
    any = n > 0;
    return n > 0 ? sum / n : 0.0;
}
} // namespace

tProgressRecords ReadProgressRecords(const tUser& user, const std::string& dataDir, const tSessionResults* run,
                                     double today)
{
    tProgressRecords r;
    readFiles(user, StatKind::Tele, dataDir, r.Tele, r.Problems);
    readFiles(user, StatKind::Memo, dataDir, r.Memo, r.Problems);
    readFiles(user, StatKind::Wort, dataDir, r.Wort, r.Problems);
    readFiles(user, StatKind::Bild, dataDir, r.Bild, r.Problems);
    if (run) {
        addRun(run->TeleResults, today, r.Tele);
        addRun(run->MemoResults, today, r.Memo);
        addRun(run->WortResults, today, r.Wort);
        addRun(run->BildResults, today, r.Bild);
    }
    return r;
}

double PeriodStart(ProgressPeriod period, double today)
{
    today = std::floor(today);
    switch (period) {
    case ProgressPeriod::Weeks4:
        // Today counts too, so 27 days back makes 28 days.
        return today - 27;
    case ProgressPeriod::Months3:
    case ProgressPeriod::Months12: {
        const DateParts p = DecodeDateTime(today);
        int months = period == ProgressPeriod::Months3 ? 3 : 12;
        int y = p.year;
        int m = p.month - months;
        // Going back 3 months from March gives month 0, which becomes December of the year before.
        while (m < 1) {
            m += 12;
            --y;
        }
        // The same day of the month, or the month's last day; the day after
        // it starts the period.
        int d = p.day;
        // Every month has 28 days, so only 29 to 31 need a check. Three months back from 31 May,
        // day 31 counted from 1 February lands in March, so d falls to 28, or to 29 in a leap
        // year, and the period starts on 1 March.
        while (d > 28) {
            const DateParts back = DecodeDateTime(EncodeDate(y, m, 1) + d - 1);
            if (back.month == m)
                break;
            --d;
        }
        return EncodeDate(y, m, d) + 1;
    }
    case ProgressPeriod::All:
        break;
    }
    return 0.0;
}

tProgressDays ProgressDays(const tProgressRecords& records, int area, ProgressPeriod period, double today)
{
    today = std::floor(today);
    // Starting both ends at today keeps the range valid without records; a later record can only
    // widen it.
    double first = today, last = today;
    auto span = [&](const auto& recs) {
        for (const auto& r : recs) {
            first = std::min(first, std::floor(r.StartTime));
            last = std::max(last, std::floor(r.StartTime));
        }
    };
    if (area == 1) {
        span(records.Tele);
        span(records.Memo);
    } else {
        span(records.Wort);
        span(records.Bild);
    }
    tProgressDays days;
    // Only the period for all looks at the earliest record; the others start at a fixed distance
    // from today.
    days.From = period == ProgressPeriod::All ? std::min(first, today - 27) : PeriodStart(period, today);
    days.To = last;
    return days;
}

tProgressLine TeleProgress(const std::vector<tTeleStat>& records, int mode, double from, double to)
{
    return spanProgress(records, mode, from, to, kTeleMinLen, kTeleMaxLen);
}

tProgressLine MemoProgress(const std::vector<tBmpSndStat>& records, int mode, double from, double to)
{
    return spanProgress(records, mode, from, to, kMemoMinLen, kMemoMaxLen);
}

tProgressLine KatProgress(const std::vector<tKatStat>& records, double from, double to)
{
    // Until the last loop the point's Value holds the sum of hits, not a rate. Hits and questions
    // are summed separately so that longer series weigh more: 10 of 10 and 10 of 40 give 20 of 50,
    // or 40 per cent, not the mean of 100 and 25.
    std::map<double, std::pair<tProgressPoint, double>> days; // point, questions
    for (const tKatStat& rec : records) {
        const double day = std::floor(rec.StartTime);
        if (day < from || day > to)
            continue;
        unsigned hits = 0, questions = 0;
        for (int d = 1; d <= kMaxDepth; ++d) {
            if (rec.Hits[d] > rec.Queries[d])
                continue;
            hits += rec.Hits[d];
            questions += rec.Queries[d];
        }
        // Leaving here before the day's entry is made keeps days without questions out of the line
        // and the division below away from zero.
        if (questions == 0)
            continue;
        auto& [point, asked] = days[day];
        point.Day = day;
        point.Value += hits;
        point.Series += 1;
        asked += questions;
    }
    tProgressLine line;
    for (auto& [day, entry] : days) {
        tProgressPoint p = entry.first;
        p.Value = 100.0 * p.Value / entry.second;
        line.push_back(p);
    }
    return line;
}

bool ProgressChange(const tProgressLine& line, double& change, double periodEnd)
{
    if (line.size() < 2)
        return false;
    const double first = line.front().Day;
    // The last two weeks end on the period's last day where the period goes
    // on after the line: a detective who trained every day of the last four
    // weeks but not yet today still has them.
    double last = line.back().Day;
    // The end moves at most to the 28th day, or stays at the line's own last day if that is later.
    // With days 100 to 126 and a period end of 127, last becomes 127; a period end of 140 gives
    // 127 as well. The default of 0 changes nothing.
    if (periodEnd > last)
        last = std::min(periodEnd, std::max(last, first + 2 * kTwoWeeks - 1));
    // From 28 days on the two windows can't overlap: days 100 to 127 split into 100 to 113 and 114
    // to 127.
    if (last - first + 1 < 2 * kTwoWeeks)
        return false;
    bool anyEarly = false, anyLate = false;
    const double early = windowMean(line, first, first + kTwoWeeks - 1, anyEarly);
    const double late = windowMean(line, last - kTwoWeeks + 1, last, anyLate);
    // Either window can still be empty, for example the late one when last was moved past a line
    // that ended early.
    if (!anyEarly || !anyLate)
        return false;
    change = late - early;
    return true;
}

std::string FormatChange(double change, const std::string& unit, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding comes before the choice of sign, so a change of -0.04 with one decimal is shown as
    // "±0,0" and not as a minus in front of zero.
    double rounded = std::round(std::fabs(change) * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string number = buf;
    std::replace(number.begin(), number.end(), '.', ',');
    std::string sign;
    if (rounded > 0)
        sign = change > 0 ? "+" : "\xE2\x88\x92"; // U+2212
    else
        sign = "\xC2\xB1"; // no change worth a sign
    return sign + number + " " + unit;
}

std::string ProgressDate(double day)
{
    const DateParts p = DecodeDateTime(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
    return buf;
}

std::string ProgressSummary(const std::vector<tNamedLine>& lines, const std::string& unit, int decimals,
                            double periodEnd)
{
    double first = 0.0, last = 0.0;
    int series = 0;
    bool any = false;
    for (const tNamedLine& l : lines) {
        if (!l.Line || l.Line->empty())
            continue;
        // The first line with points sets both ends; otherwise the initial 0 would win as the
        // earliest day.
        first = any ? std::min(first, l.Line->front().Day) : l.Line->front().Day;
        last = any ? std::max(last, l.Line->back().Day) : l.Line->back().Day;
        any = true;
        for (const tProgressPoint& p : *l.Line)
            series += p.Series;
    }
    if (!any)
        return "Im gewählten Zeitraum gibt es keine Serie.";
    std::string text = ProgressDate(first);
    if (last != first)
        text += " bis " + ProgressDate(last);
    text += ", " + std::to_string(series) + (series == 1 ? " Serie" : " Serien");
    std::string changes;
    for (const tNamedLine& l : lines) {
        if (!l.Line || l.Line->empty())
            continue;
        double change = 0.0;
        std::string part = l.Name.empty() ? std::string() : l.Name + " ";
        // Each line is judged by its own days, so one may show a change while another has too few.
        if (ProgressChange(*l.Line, change, periodEnd))
            part += FormatChange(change, unit, decimals);
        else
            part += "zu wenige Tage";
        changes += (changes.empty() ? "" : ", ") + part;
    }
    text += "; Veränderung erste zu letzte zwei Wochen: " + changes;
    return text;
}
