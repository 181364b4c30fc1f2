/*
 * Turns exercise records into tab-separated lines of text and decides by date which records pass.
 * A line starts with a type tag, followed in span lines by the mode, then date and time from the
 * caller's formatters or the defaults here, then a percentage field per depth or length. A field
 * without a valid percentage stays empty while the separators are still written, so later values
 * keep their columns. The date functions work apart from the lines: one turns typed text into a
 * date value, the filter compares whole days.
 */
#include "results/export/ExportLines.h"

#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
std::string dateOf(double t, const tExportFormat& fmt)
{
    return fmt.Date ? fmt.Date(t) : FormatShortDate(t);
}

std::string timeOf(double t, const tExportFormat& fmt)
{
    if (fmt.Time)
        return fmt.Time(t);
    DateParts p = DecodeDateTime(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return buf;
}

// A record file may hold counters no series wrote (more right than asked);
// their field stays empty, as for a length or depth without questions,
// rather than carrying a percentage far beyond 100.
bool isPercentage(unsigned hits, unsigned asked)
{
    return asked != 0 && hits <= asked;
}

// N is the size of the record's arrays: index 0 is not exported and N - 1 is the longest length.
// TABs stand between the lengths and none follows the last. With MinLength 3, lengths 1 and 2
// leave two empty fields before the first value.
template <std::size_t N>
std::string spanLine(std::string_view type, const tSpanStat& rec, const std::array<std::uint16_t, N>& trials,
                     const std::array<std::uint16_t, N>& hits, const tExportFormat& fmt)
{
    std::string line;
    line += type;
    line += kExportTab;
    line += ModeCode(rec.Mode);
    line += kExportTab;
    line += dateOf(rec.StartTime, fmt);
    line += kExportTab;
    line += timeOf(rec.StartTime, fmt);
    line += kExportTab;
    const int last = static_cast<int>(N) - 1;
    for (int len = 1; len <= last; ++len) {
        if (len >= rec.MinLength && len <= rec.MaxLength && isPercentage(hits[len], trials[len]))
            line += Percent2(hits[len], trials[len], fmt.DecimalSeparator);
        if (len < last)
            line += kExportTab;
    }
    line += kExportLineEnd;
    return line;
}
} // namespace

std::string KatExportHeader()
{
    std::string line;
    for (const char* f : {"TYP", "Datum", "Zeit", "S_I", "S_II", "S_III", "S_IV"}) {
        line += f;
        line += kExportTab;
    }
    line += kExportLineEnd;
    return line;
}

std::string SpanExportHeader()
{
    std::string line = "TYP\tModus\tDatum\tZeit";
    for (int len = 1; len <= kExportHeaderLengths; ++len)
        line += "\tL_" + std::to_string(len);
    line += kExportLineEnd;
    return line;
}

// Callers rule out trials of 0 first, as the division does not check. 2 of 3 with a comma as
// separator gives 66,67.
std::string Percent2(unsigned hits, unsigned trials, const std::string& decimalSeparator)
{
    const double pct = static_cast<double>(hits) / static_cast<double>(trials) * 100.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", pct);
    std::string s = buf;
    const auto dot = s.find('.');
    if (dot != std::string::npos)
        s.replace(dot, 1, decimalSeparator);
    return s;
}

std::string ModeCode(int mode)
{
    switch (mode) {
    case 1:
        return "H";
    case 2:
        return "S";
    case 3:
        return "HS";
    default:
        return "";
    }
}

std::string KatExportLine(std::string_view type, const tKatStat& rec, const tExportFormat& fmt)
{
    std::string line;
    line += type;
    line += kExportTab;
    line += dateOf(rec.StartTime, fmt);
    line += kExportTab;
    line += timeOf(rec.StartTime, fmt);
    line += kExportTab;
    // With a point as separator, 3 right of 4 at depths 1 and 4 only gives 75.00, two empty
    // fields, 75.00 and the line end.
    for (int d = 1; d <= kMaxDepth; ++d) {
        const bool shown = isPercentage(rec.Hits[d], rec.Queries[d]);
        if (shown)
            line += Percent2(rec.Hits[d], rec.Queries[d], fmt.DecimalSeparator);
        // The last depth ends the line right after its value; an empty
        // last field still gets its TAB.
        if (d < kMaxDepth || !shown)
            line += kExportTab;
    }
    line += kExportLineEnd;
    return line;
}

std::string KatExportLine(const tWortKatStat& rec, const tExportFormat& fmt)
{
    return KatExportLine("WORT", rec, fmt);
}

std::string KatExportLine(const tBmpKatStat& rec, const tExportFormat& fmt)
{
    return KatExportLine("BILD", rec, fmt);
}

std::string SpanExportLine(const tTeleStat& rec, const tExportFormat& fmt)
{
    return spanLine("TEL", rec, rec.TrialsPerLength, rec.HitsPerLength, fmt);
}

std::string SpanExportLine(const tBmpSndStat& rec, const tExportFormat& fmt)
{
    return spanLine("MEMO", rec, rec.TrialsPerLength, rec.HitsPerLength, fmt);
}

bool tDateFilter::Passes(double startTime) const
{
    if (!UseStart && !UseEnd)
        return true;
    // Dropping the time makes both limits inclusive: a series at 23:50 on the end day still
    // passes. A limit whose flag is off is ignored.
    const double day = DateOnly(startTime);
    return (!UseStart || day >= DateOnly(Start)) && (!UseEnd || day <= DateOnly(End));
}

// Splits the text into groups of digits, assigns them by the given order and checks the result
// against the calendar. With two groups the year is currentYear. The date is written only on
// success, so after false it holds its former value.
bool ParseExportDate(std::string_view text, DateOrder order, int currentYear, double& date)
{
    std::vector<std::string> numbers;
    std::string current;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            current += ch;
        } else {
            // Separators in a row add no empty number, so "5. 3. 2024" yields three.
            if (!current.empty())
                numbers.push_back(current);
            current.clear();
            if (ch != '.' && ch != '/' && ch != '-' && ch != ' ' && ch != '\t')
                return false;
        }
    }
    if (!current.empty())
        numbers.push_back(current);
    if (numbers.size() < 2 || numbers.size() > 3)
        return false;
    // The limit of four digits also keeps stoi from overflowing.
    for (const auto& n : numbers)
        if (n.size() > 4)
            return false;

    int day = 0, month = 0, year = currentYear;
    bool yearGiven = numbers.size() == 3;
    auto num = [&](std::size_t i) { return std::stoi(numbers[i]); };
    int yearDigits = 4;
    switch (order) {
    case DateOrder::DayMonthYear:
        day = num(0);
        month = num(1);
        if (yearGiven) {
            year = num(2);
            yearDigits = static_cast<int>(numbers[2].size());
        }
        break;
    case DateOrder::MonthDayYear:
        month = num(0);
        day = num(1);
        if (yearGiven) {
            year = num(2);
            yearDigits = static_cast<int>(numbers[2].size());
        }
        break;
    case DateOrder::YearMonthDay:
        if (yearGiven) {
            year = num(0);
            yearDigits = static_cast<int>(numbers[0].size());
            month = num(1);
            day = num(2);
        } else {
            month = num(0);
            day = num(1);
        }
        break;
    }
    // One or two digits take the century of currentYear, then shift into the span from 49 years
    // before it to 50 after. For 2025, 99 becomes 2099 and then 1999, while 75 stays 2075.
    if (yearGiven && yearDigits <= 2) {
        year += currentYear / 100 * 100;
        if (year > currentYear + 50)
            year -= 100;
        else if (year <= currentYear - 50)
            year += 100;
    }
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years, so 29 February 2023 fails; year 0 needs its own
    // test because chrono accepts it.
    if (year < 1 || month < 1 || day < 1 || !ymd.ok())
        return false;
    date = EncodeDate(year, month, day);
    return true;
}
