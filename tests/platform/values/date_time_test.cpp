/*
 * Checks dates held as a count of days with the time of day as the fraction. The tests cover the
 * count, formatting, arithmetic, range checks and the reading of typed texts. A date that is not
 * valid formats as an empty text, which the later tests use to recognise a refusal.
 */
#include "kavina/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavina {
namespace {

TEST(DateTime, CountsDaysFromTheEndOf1899) {
    // Day 0 is 30 December 1899. The fraction runs forward even before it: -1.25 is 29 December at
    // 6:00, not 18:00 of the day before.
    const std::pair<double, COleDateTime> cases[] = {
        {0, {1899, 12, 30}},    {2.25, {1900, 1, 1, 6}}, {-1.25, {1899, 12, 29, 6}},
        {45351, {2024, 2, 29}}, {-657434, {100, 1, 1}},  {2958465.5, {9999, 12, 31, 12}},
    };
    for (const auto& [days, date] : cases) {
        EXPECT_EQ(date.GetDays(), days);
        EXPECT_EQ(COleDateTime::ParseDateTime(date.Format("%Y-%m-%d %H:%M")).GetDays(), days);
    }
    // The value lies less than a tenth of a second before midnight, so it rounds up to the next
    // day, 1 March, the 61st of a leap year.
    EXPECT_EQ(COleDateTime(45351.999999).Format("%#d.%m.%y %H:%M:%S %j%%"), "1.03.24 00:00:00 061%");
    // 29 December 6:00 plus a day and an hour falls on day 0, which is printed as a time alone.
    EXPECT_EQ((COleDateTime(-1.25) + COleDateTimeSpan(1, 1, 0, 0)).Format(), "7:00:00");
    // Both are on 29 December, at 6:00 and 12:00, so the order is by moment and opposite to that
    // of the raw numbers.
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.5));
}

TEST(DateTime, WhatIsOutOfRangeHasNoParts) {
    // Month 257 would pass as January if it were cut to one byte.
    const COleDateTime cases[] = {{2023, 2, 29},
                                  {99, 1, 1},
                                  {2024, 257, 1},
                                  {2024, 1, 1, 24},
                                  COleDateTime(1e300),
                                  COleDateTime(std::nan("")),
                                  COleDateTime(9999, 12, 31) + COleDateTimeSpan(1)};
    for (const COleDateTime& date : cases) {
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.Format(), "");
    }
}

TEST(DateTime, ReadsCzechAndIsoTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {" 5. 3. 2024 ", "05.03.2024"},
        {"5/3/24 8:07", "05.03.2024 8:07:00"},
        {"1.1.99", "01.01.1999"},
        {"2024-03-05T08:07:09", "05.03.2024 8:07:09"},
        {"23:59:59", "23:59:59"},
        {"", ""},
        {"5.3.", ""},
        {"5.13.2024", ""},
        {"5.3.2024 x", ""},
        {"24:00", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(COleDateTime::ParseDateTime(text).Format(), expected) << text;
}

} // namespace
} // namespace kavina
