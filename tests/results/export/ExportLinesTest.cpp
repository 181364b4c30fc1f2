// The export's lines byte for byte, the date filter and the reading of typed
// dates.
#include "results/export/ExportLines.h"
#include "results/export/GermanFormat.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {
// Time parts that are left out count as zero, so at(2009, 2, 1) is midnight at the start of that
// day.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeDateTime({y, mo, d, h, mi, s, 0});
}

// Serves both keep-track record types, because it touches only StartTime, Queries and Hits, which
// the two have in common.
template <class R>
R katRecord(double start, std::array<int, 4> q, std::array<int, 4> h)
{
    R r;
    r.StartTime = start;
    // The records number the depths from 1 and the arrays from 0, so q[0] lands in Queries[1];
    // slot 0 keeps the record's own default.
    for (int d = 1; d <= 4; ++d) {
        r.Queries[d] = static_cast<std::uint16_t>(q[d - 1]);
        r.Hits[d] = static_cast<std::uint16_t>(h[d - 1]);
    }
    return r;
}

int countOf(const std::string& s, char c)
{
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}
} // namespace

TEST(ExportLines, Headers)
{
    EXPECT_EQ(KatExportHeader(), "TYP\tDatum\tZeit\tS_I\tS_II\tS_III\tS_IV\t\r\n");
    EXPECT_EQ(SpanExportHeader(),
              "TYP\tModus\tDatum\tZeit\tL_1\tL_2\tL_3\tL_4\tL_5\tL_6\tL_7\tL_8\tL_9\tL_10\tL_11\tL_12\tL_13\tL_14\t"
              "L_15\r\n");
}

// A depth is written as hits * 100 / queries with two decimals, or as an empty field when nothing
// was asked. A tab follows an empty fourth field but not a filled one, so the first line ends in
// three tabs after 50,00 while the second stops right after 66,67.
TEST(ExportLines, KeepTrackLines)
{
    const tExportFormat f = GermanExportFormat();
    const double t = at(2009, 2, 14, 10, 30, 15);
    struct Case {
        const char* name;
        std::string line;
        const char* expected;
    } cases[] = {
        {"word, two depths", KatExportLine(katRecord<tWortKatStat>(t, {3, 2, 0, 0}, {3, 1, 0, 0}), f),
         "WORT\t14.02.2009\t10:30:15\t100,00\t50,00\t\t\t\r\n"},
        {"picture, last depth asked", KatExportLine(katRecord<tBmpKatStat>(t, {1, 2, 3, 3}, {1, 0, 1, 2}), f),
         "BILD\t14.02.2009\t10:30:15\t100,00\t0,00\t33,33\t66,67\r\n"},
        {"nothing asked", KatExportLine(katRecord<tWortKatStat>(t, {0, 0, 0, 0}, {0, 0, 0, 0}), f),
         "WORT\t14.02.2009\t10:30:15\t\t\t\t\t\r\n"},
        {"only the last depth", KatExportLine(katRecord<tWortKatStat>(t, {0, 0, 0, 8}, {0, 0, 0, 1}), f),
         "WORT\t14.02.2009\t10:30:15\t\t\t\t12,50\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected) << c.name;
}

// Length n goes into the n-th of fifteen fields, so two empty fields stand before the result of
// length 3. No tab follows the fifteenth field, which makes 4 tabs after the head fields and 14
// between the lengths.
TEST(ExportLines, TelephoneLineHasFifteenLengthFields)
{
    tTeleStat r;
    r.Mode = 1;
    r.StartTime = at(2009, 2, 1, 23, 59, 0);
    r.MinLength = 3;
    r.MaxLength = 6;
    r.TrialsPerLength[3] = 2;
    r.HitsPerLength[3] = 2;
    r.TrialsPerLength[4] = 4;
    r.HitsPerLength[4] = 2;
    r.TrialsPerLength[5] = 3;
    r.HitsPerLength[5] = 0;
    r.TrialsPerLength[6] = 3;
    r.HitsPerLength[6] = 2;
    // Counts outside the lengths presented are not written.
    r.TrialsPerLength[7] = 1;
    // With 1 hit of 1 trial, the seventh field would read 100,00 if MaxLength were not respected.
    r.HitsPerLength[7] = 1;
    EXPECT_EQ(SpanExportLine(r, GermanExportFormat()),
              "TEL\tH\t01.02.2009\t23:59:00\t\t\t100,00\t50,00\t0,00\t66,67\t\t\t\t\t\t\t\t\t\r\n");
}

// Keeps "not tried" apart from "tried without a hit": the first is an empty field, the second is
// 0,00.
TEST(ExportLines, LengthWithoutTrialsIsEmpty)
{
    tTeleStat r;
    r.Mode = 3;
    r.StartTime = at(2009, 2, 1);
    r.MinLength = 3;
    r.MaxLength = 5;
    r.TrialsPerLength[3] = 1;
    r.HitsPerLength[3] = 1;
    // Length 5 gets a trial and no hit, while length 4 lies inside the range and gets neither.
    r.TrialsPerLength[5] = 1;
    EXPECT_EQ(SpanExportLine(r, GermanExportFormat()),
              "TEL\tHS\t01.02.2009\t00:00:00\t\t\t100,00\t\t0,00\t\t\t\t\t\t\t\t\t\t\r\n");
}

// Sequence lines have twenty length fields although the shared header names only fifteen, so the
// values of lengths 16 and 17 stand beyond the last heading.
TEST(ExportLines, SequenceLineCarriesTwentyLengthFields)
{
    tBmpSndStat r;
    r.Mode = 2;
    r.StartTime = at(2009, 2, 14, 8, 5, 9);
    r.MinLength = 15;
    r.MaxLength = 17;
    r.TrialsPerLength[15] = 2;
    r.HitsPerLength[15] = 2;
    r.TrialsPerLength[16] = 2;
    r.HitsPerLength[16] = 1;
    r.TrialsPerLength[17] = 3;
    r.HitsPerLength[17] = 1;
    const std::string line = SpanExportLine(r, GermanExportFormat());
    EXPECT_EQ(line, "MEMO\tS\t14.02.2009\t08:05:09\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t100,00\t50,00\t33,33\t\t\t\r\n");
    // Four tabs close type, mode, date and time, and 19 separate the twenty length fields.
    EXPECT_EQ(countOf(line, '\t'), 4 + 19);
}

// Mode numbers outside 1 to 3 give an empty code. Percentages are rounded to the nearest
// hundredth, so 2 of 3 goes up to 66,67 and 1 of 3 goes down to 33,33.
TEST(ExportLines, ModesAndSeparators)
{
    EXPECT_EQ(ModeCode(1), "H");
    EXPECT_EQ(ModeCode(2), "S");
    EXPECT_EQ(ModeCode(3), "HS");
    EXPECT_EQ(ModeCode(0), "");
    EXPECT_EQ(ModeCode(4), "");
    EXPECT_EQ(Percent2(2, 3, ","), "66,67");
    EXPECT_EQ(Percent2(2, 3, "."), "66.67");
    EXPECT_EQ(Percent2(1, 3, ","), "33,33");
    EXPECT_EQ(Percent2(0, 5, ","), "0,00");
    EXPECT_EQ(Percent2(7, 7, ","), "100,00");
}

// Both bounds are whole days and inclusive: the end date is given as a plain date, yet 23:59:59 on
// that day still passes and the next midnight does not.
TEST(ExportDateFilter, CalendarDatesOnly)
{
    const double feb1 = EncodeDate(2009, 2, 1);
    const double feb28 = EncodeDate(2009, 2, 28);
    struct Case {
        bool useStart, useEnd;
        double when;
        bool passes;
    } cases[] = {
        {true, true, at(2009, 1, 31, 23, 59, 59), false}, {true, true, at(2009, 2, 1, 0, 0, 0), true},
        {true, true, at(2009, 2, 1, 23, 59, 0), true},    {true, true, at(2009, 2, 28, 23, 59, 59), true},
        {true, true, at(2009, 3, 1, 0, 0, 0), false},     {true, false, at(2009, 3, 1), true},
        {true, false, at(2009, 1, 31, 12), false},        {false, true, at(2009, 1, 1), true},
        {false, true, at(2009, 3, 1), false},             {false, false, at(1999, 1, 1), true},
    };
    for (const Case& c : cases) {
        // Both dates are filled in even when their flags are off, so the one-sided cases show that
        // the flag switches a bound off, not a missing date.
        tDateFilter f{c.useStart, c.useEnd, feb1, feb28};
        EXPECT_EQ(f.Passes(c.when), c.passes) << c.useStart << c.useEnd << " " << c.when;
    }
}

// A two-digit year is placed in a century (09 is 2009, 80 is 1980), and a missing year is taken
// from the argument. Impossible days, extra parts, unknown separators, a six-digit year and a
// number too large for an int are refused.
TEST(ExportDates, TypedDates)
{
    struct Case {
        const char* text;
        DateOrder order;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"01.02.2009", DateOrder::DayMonthYear, true, 2009, 2, 1},
        {"1.2.2009", DateOrder::DayMonthYear, true, 2009, 2, 1},
        {" 28.02.2009 ", DateOrder::DayMonthYear, true, 2009, 2, 28},
        {"01.02.09", DateOrder::DayMonthYear, true, 2009, 2, 1},
        {"01.02.80", DateOrder::DayMonthYear, true, 1980, 2, 1},
        {"5.6.", DateOrder::DayMonthYear, true, 2026, 6, 5},
        {"29.02.2008", DateOrder::DayMonthYear, true, 2008, 2, 29},
        {"02/01/2009", DateOrder::MonthDayYear, true, 2009, 2, 1},
        {"2009-02-01", DateOrder::YearMonthDay, true, 2009, 2, 1},
        {"32.01.2009", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"01.13.2009", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"29.02.2009", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"00.01.2009", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"heute", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"1.2.3.4", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"1x2x2009", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"01.02.200900", DateOrder::DayMonthYear, false, 0, 0, 0},
        {"99999999999999999999.1.2009", DateOrder::DayMonthYear, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The start value is no expected date, so a parse that reports success without setting the
        // result is caught below.
        double date = -1;
        // The year for short input such as "5.6." is passed in, which keeps the test independent
        // of the clock.
        EXPECT_EQ(ParseExportDate(c.text, c.order, 2026, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date, EncodeDate(c.y, c.m, c.d)) << c.text;
        }
    }
}

// A damaged record file: counters no series writes give empty fields, while
// the record's line and its field count stay.
TEST(ExportLines, ImpossibleCountersGiveEmptyFields)
{
    const tExportFormat f = GermanExportFormat();
    const double t = at(2009, 2, 14, 10, 30, 15);
    // More hits than queries, as in 5 of 2 and 4 of 3, leaves the field empty. The largest 16-bit
    // value is no error in itself: 65535 of 65535 is 100,00.
    EXPECT_EQ(KatExportLine(katRecord<tWortKatStat>(t, {2, 1, 65535, 3}, {5, 1, 65535, 4}), f),
              "WORT\t14.02.2009\t10:30:15\t\t100,00\t100,00\t\t\r\n");

    tBmpSndStat r;
    r.Mode = 2;
    r.StartTime = t;
    // The range 0 to 99 is wider than the twenty length fields on both sides, and the line must
    // still come out with exactly twenty.
    r.MinLength = 0;
    r.MaxLength = 99;
    r.TrialsPerLength[1] = 1;
    r.HitsPerLength[1] = 2;
    r.TrialsPerLength[2] = 4;
    r.HitsPerLength[2] = 1;
    const std::string line = SpanExportLine(r, f);
    // Length 1 with 2 hits of 1 trial stays empty and length 2 gives 1 of 4. The 18 tabs lead from
    // the second field to the twentieth.
    EXPECT_EQ(line, "MEMO\tS\t14.02.2009\t10:30:15\t\t25,00" + std::string(18, '\t') + "\r\n");
}
