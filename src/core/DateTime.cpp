/*
 * Converts between calendar dates and day-count doubles, and supplies the current time and its
 * texts. Both directions use the day arithmetic of std::chrono, counted from one epoch. The clock
 * and the two text formats can be replaced by handlers; while one is empty, the system clock or a
 * fixed day.month.year form serves instead. Handlers are set without locking, so install them
 * before other threads use dates.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr double kMsPerDay = 86400000.0;

// A static inside a function exists from its first use, so the order in which files are
// initialised does not matter.
ClockSource& clockSource()
{
    static ClockSource c;
    return c;
}
DateFormatter& shortFormatter()
{
    static DateFormatter f;
    return f;
}
DateFormatter& dateTimeFormatter()
{
    static DateFormatter f;
    return f;
}
} // namespace

double EncodeDate(int y, int m, int d)
{
    // The month must be 1 to 12. 1 January 1900 gives 2.
    sys_days day = sys_days{year{y} / month{static_cast<unsigned>(m)} / static_cast<unsigned>(d)};
    return static_cast<double>((day - kEpoch).count());
}

double EncodeDateTime(const DateParts& p)
{
    double days = EncodeDate(p.year, p.month, p.day);
    double time = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.msec) / kMsPerDay;
    // 29.12.1899 06:00 has days -1 and time 0.25: subtracting gives -1.25, while adding would give
    // -0.75.
    return days >= 0 ? days + time : days - time;
}

DateParts DecodeDateTime(double value)
{
    DateParts p;
    // NaN, infinities and far-off values yield the default 30.12.1899 00:00; the limit also keeps
    // the year within what std::chrono can hold.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return p;
    double whole = std::trunc(value);
    double frac = std::fabs(value - whole);
    long long ms = std::llround(frac * kMsPerDay);
    if (ms >= static_cast<long long>(kMsPerDay)) {
        // A fraction rounding up to midnight belongs to the next day.
        ms = 0;
        whole += value >= 0 ? 1 : -1;
    }
    year_month_day ymd{kEpoch + days{static_cast<long long>(whole)}};
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

double DateOnly(double value)
{
    // Cutting toward zero keeps the day before the epoch as well: -1.25 becomes -1, where rounding
    // down would give -2.
    return std::trunc(value);
}

int MonthKey(double value)
{
    DateParts p = DecodeDateTime(value);
    // December 2026 gives 24324 and January 2027 gives 24325, so neighbouring months differ by one
    // across the year's end.
    return p.year * 12 + p.month;
}

double Now()
{
    if (clockSource())
        return clockSource()();
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    DateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = local.tm_sec;
    // std::tm has no milliseconds; they come from the same clock reading as the seconds.
    p.msec = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(p);
}

double Today()
{
    return DateOnly(Now());
}

ClockSource SetClockSource(ClockSource c)
{
    // The former clock goes back to the caller, who can reinstall it later.
    ClockSource old = std::move(clockSource());
    clockSource() = std::move(c);
    return old;
}

std::string FormatShortDate(double value)
{
    if (shortFormatter())
        return shortFormatter()(value);
    DateParts p = DecodeDateTime(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
    return buf;
}

std::string FormatDateTime(double value)
{
    if (dateTimeFormatter())
        return dateTimeFormatter()(value);
    DateParts p = DecodeDateTime(value);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute,
                  p.second);
    return buf;
}

void SetDateFormatters(DateFormatter shortDate, DateFormatter dateTime)
{
    shortFormatter() = std::move(shortDate);
    dateTimeFormatter() = std::move(dateTime);
}
