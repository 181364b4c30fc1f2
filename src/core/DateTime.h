#pragma once
// Dates and times as doubles counting days since 30 December 1899, the
// fraction being the time of day. Before that day the whole part counts
// backwards while the fraction still counts the time of day forwards
// (-1.25 is 29.12.1899 06:00).
#include <functional>
#include <string>

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

double EncodeDate(int year, int month, int day);
double EncodeDateTime(const DateParts& p);
DateParts DecodeDateTime(double value);
double DateOnly(double value);
// year * 12 + month, the comparison key of months.
int MonthKey(double value);

// Local time now; tests install their own clock.
double Now();
double Today();
using ClockSource = std::function<double()>;
ClockSource SetClockSource(ClockSource clock);

// Short date ("15.12.2026") and date with time in the system's format; the
// application installs formatters from the system locale.
using DateFormatter = std::function<std::string(double)>;
std::string FormatShortDate(double value);
std::string FormatDateTime(double value);
void SetDateFormatters(DateFormatter shortDate, DateFormatter dateTime);
