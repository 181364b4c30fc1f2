/*
 * Checks the conversion between calendar dates and day numbers in both directions, then the month
 * key and the short date text built on such numbers.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

struct DateCase {
    DateParts parts;
    double value;
};

class DateTimeTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeTable, EncodesAndDecodes)
{
    const DateCase& c = GetParam();
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.parts), c.value);
    DateParts back = DecodeDateTime(c.value);
    EXPECT_EQ(back.year, c.parts.year);
    EXPECT_EQ(back.month, c.parts.month);
    EXPECT_EQ(back.day, c.parts.day);
    EXPECT_EQ(back.hour, c.parts.hour);
    EXPECT_EQ(back.minute, c.parts.minute);
}

// Day 0 is 30.12.1899. Before it the time still counts away from zero: 29.12.1899 is -1, and 06:00
// makes it -1.25, not -0.75.
INSTANTIATE_TEST_SUITE_P(
    Days, DateTimeTable,
    ::testing::Values(DateCase{{1899, 12, 30, 0, 0, 0, 0}, 0.0}, DateCase{{1900, 1, 1, 0, 0, 0, 0}, 2.0},
                      DateCase{{2005, 3, 1, 0, 0, 0, 0}, 38412.0}, DateCase{{2005, 3, 1, 12, 0, 0, 0}, 38412.5},
                      DateCase{{2009, 2, 1, 23, 59, 0, 0}, 39845.0 + (23 * 60 + 59) / 1440.0},
                      DateCase{{1899, 12, 29, 6, 0, 0, 0}, -1.25}, DateCase{{1800, 1, 1, 0, 0, 0, 0}, -36522.0}));

TEST(DateTime, MonthKeyComparesMonths)
{
    EXPECT_LT(MonthKey(EncodeDate(2005, 3, 31)), MonthKey(EncodeDate(2005, 4, 1)));
    // Neighbouring months differ by exactly 1, even across the turn of the year.
    EXPECT_EQ(MonthKey(EncodeDate(2005, 12, 31)) + 1, MonthKey(EncodeDate(2006, 1, 1)));
}

TEST(DateTime, DefaultFormatsAreGerman)
{
    EXPECT_EQ(FormatShortDate(EncodeDate(2009, 2, 1)), "01.02.2009");
}
