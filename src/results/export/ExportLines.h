#pragma once
// The lines of the tab-separated export file and the choice of records by
// date. Dates, times and the decimal separator follow the system's settings,
// which the window hands in.
#include "users/Stats.h"

#include <functional>
#include <string>
#include <string_view>

struct tExportFormat {
    // The date part of a date-time in the system's short date format.
    std::function<std::string(double)> Date;
    // The time part in the system's long time format.
    std::function<std::string(double)> Time;
    std::string DecimalSeparator = ",";
};

constexpr char kExportTab = '\t';
constexpr std::string_view kExportLineEnd = "\r\n";
// Length fields of a telephone line; sequence lines carry 20 while the
// header names only these 15.
constexpr int kExportHeaderLengths = 15;

// "TYP", "Datum", "Zeit", "S_I" ... "S_IV", each followed by a TAB.
std::string KatExportHeader();
// "TYP", "Modus", "Datum", "Zeit", "L_1" ... "L_15", TAB between.
std::string SpanExportHeader();

// "WORT" or "BILD", date, time and the percentage per depth ("" where
// nothing was asked).
std::string KatExportLine(std::string_view type, const tKatStat& rec, const tExportFormat& fmt);
std::string KatExportLine(const tWortKatStat& rec, const tExportFormat& fmt);
std::string KatExportLine(const tBmpKatStat& rec, const tExportFormat& fmt);
// "TEL" / "MEMO", mode, date, time and the percentage per length 1..15
// (telephone) or 1..20 (sequence), empty outside the lengths presented.
std::string SpanExportLine(const tTeleStat& rec, const tExportFormat& fmt);
std::string SpanExportLine(const tBmpSndStat& rec, const tExportFormat& fmt);

// The line of any record, by its class.
inline std::string ExportLine(const tWortKatStat& rec, const tExportFormat& fmt) { return KatExportLine(rec, fmt); }
inline std::string ExportLine(const tBmpKatStat& rec, const tExportFormat& fmt) { return KatExportLine(rec, fmt); }
inline std::string ExportLine(const tTeleStat& rec, const tExportFormat& fmt) { return SpanExportLine(rec, fmt); }
inline std::string ExportLine(const tBmpSndStat& rec, const tExportFormat& fmt) { return SpanExportLine(rec, fmt); }

// hits / trials * 100 with two decimals and the given separator.
std::string Percent2(unsigned hits, unsigned trials, const std::string& decimalSeparator);
// "H", "S", "HS" for the modes 1..3, empty otherwise.
std::string ModeCode(int mode);

// Which records an export takes: all, or those whose calendar date lies on or
// after the start and on or before the end (the time of day does not count).
struct tDateFilter {
    bool UseStart = false;
    bool UseEnd = false;
    double Start = 0.0;  // a date, days since 30.12.1899
    double End = 0.0;
    bool Passes(double startTime) const;
};

// Order of day, month and year in the system's short date format.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// Reads a date typed in the order of the short date format, with any
// non-digit characters between the numbers ("1.2.2009", "01.02.09"). Two
// numbers mean the current year; a two-digit year lies within fifty years
// of the current one. False for anything that is no calendar day.
bool ParseExportDate(std::string_view text, DateOrder order, int currentYear, double& date);
