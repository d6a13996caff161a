/*
 * Checks date arithmetic, week numbers, text patterns, ISO 8601 parsing and file times against
 * literal dates. Tables of cases drive much of it, and the loops over dates and zones print the
 * failing input. The last test changes the time zone of the whole process and puts it back at its
 * end.
 */
#include "platform/values/scope.h"
#include "support/sandbox.h"
#include "toolkit/dates.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

TEST(Dates, CalendarArithmetic) {
    // A successful AddMonths drops the hour, but a result out of range returns the input
    // unchanged, hour included. For AddDateOffset the first flag decides the order: 30 January
    // 2023 plus 2 days is 1 February, and a month and a year later 1 March 2024; with months and
    // years first, 29 February plus 2 days is 2 March.
    const std::pair<COleDateTime, COleDateTime> cases[] = {
        {AddMonths({2024, 1, 31, 12}, 1), {2024, 2, 29}},
        {AddMonths({2024, 1, 31}, 1, true), {2024, 3, 1}},
        {AddMonths({2024, 3, 15}, -3), {2023, 12, 15}},
        {AddMonths({2024, 3, 15, 12}, -100'000), {2024, 3, 15, 12}},
        {AddMonths(MakeNullDate(), 1), MakeNullDate()},
        {AddDays({1899, 12, 31, 6}, -2), {1899, 12, 29, 6}},
        {AddDateOffset({2023, 1, 30}, 2, 1, 1, true, false), {2024, 3, 1}},
        {AddDateOffset({2023, 1, 30}, 2, 1, 1, false, false), {2024, 3, 2}},
        {GetMondayOfWeek({2024, 5, 12, 23}), {2024, 5, 6}},
        {GetLastDayOfMonth({2100, 2, 3}), {2100, 2, 28}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);

    EXPECT_EQ(DaysBetween({2025, 1, 1}, {2023, 12, 31, 23}), 367);
    int days = 0;
    // The 13 whole months run from March 2023 to March 2024; the 18 days are 8 left in February
    // 2023 and 10 in April.
    EXPECT_EQ(MonthsBetween({2024, 4, 10}, {2023, 2, 20}, days), 13);
    EXPECT_EQ(days, 18);
    EXPECT_EQ(GetCzechDayName({2024, 5, 12}), u8"Neděle");
    EXPECT_EQ(GetCzechDayName(MakeInvalidDate()), "");
}

TEST(Dates, DecemberKeepsItsOwnWeeks) {
    // Early January may belong to the last week of the old year, but late December never moves on:
    // 30 December 2019 is week 53 of 2019, where ISO 8601 says week 1 of 2020.
    const std::tuple<COleDateTime, int, int> cases[] = {
        {{2021, 1, 3}, 53, 2020},   {{2021, 1, 4}, 1, 2021},  {{2020, 1, 1}, 1, 2020},
        {{2019, 12, 30}, 53, 2019}, {{2023, 1, 1}, 52, 2022}, {{2015, 1, 1}, 1, 2015},
    };
    for (const auto& [date, expectedWeek, expectedYear] : cases) {
        int week = 0;
        int year = 0;
        GetWeekAndYear(date, week, year);
        EXPECT_EQ(std::pair(week, year), std::pair(expectedWeek, expectedYear)) << date;
    }
    // Unlike GetWeekAndYear, this number does not borrow the old year's week 53.
    EXPECT_EQ(GetWeekNumber({2021, 1, 1}), 0);
}

TEST(Dates, PatternsWriteAndRead) {
    const COleDateTime date(2024, 3, 5, 8, 7, 9);
    EXPECT_EQ(FormatIsoDateTime(date), "2024-03-05T08:07:09");
    EXPECT_EQ(FormatDateTime(date, "dd.MM.yy"), "05.03.24");
    EXPECT_EQ(FormatUtcOffset(-330), "-05:30");
    EXPECT_EQ(ParseIsoDateTimeText("2024-03-05T08:07:09").GetDays(), date.GetDays());
    EXPECT_EQ(ParseIsoDateTimeText("2024-03-05"), MakeInvalidDate());
    EXPECT_EQ(ParseDateTimePattern("2024-03-05", "yyyy-MM-ddThh:mm:ss", true), GetDateOnly(date));
    EXPECT_EQ(ParseDateTimePattern("2024-03-05", "yyyy-MM-dd"), GetDateOnly(date));
    EXPECT_EQ(ParseDateTimeWithFormat("05/03/2024", "%d/%m/%Y"), GetDateOnly(date));
    EXPECT_EQ(ParseDateTimeWithFormat("31/02/2024", "%d/%m/%Y"), MakeInvalidDate());
}

TEST(Dates, Iso8601HasAnOptionalZone) {
    const CString start = "2024-05-06T13:45:30";
    COleDateTime date;
    COleDateTimeSpan zone;
    // The zone is reported, not applied, and the fraction is dropped, so the three texts give the
    // same clock time.
    for (const auto& [rest, minutes] : {std::pair("Z", 0), {".123+02:00", 120}, {"-05:30", -330}}) {
        ASSERT_TRUE(ParseIso8601(start + rest, date, zone)) << rest;
        EXPECT_EQ(date, COleDateTime(2024, 5, 6, 13, 45, 30));
        EXPECT_EQ(zone.GetTotalMinutes(), minutes);
    }
    EXPECT_TRUE(ParseIso8601(start, date, zone));
    // A missing zone is Null, which callers can tell from "Z" with its zero minutes.
    EXPECT_EQ(zone.GetStatus(), ValueStatus::Null);
    // A refused text must also leave the date invalid, so that the value of an earlier parse does
    // not linger.
    for (const char* rest : {"+24:00", "+2:00", ".", " "})
        EXPECT_FALSE(ParseIso8601(start + rest, date, zone) || date.IsValid()) << rest;
    EXPECT_FALSE(ParseIso8601("2024-05-06 13:45:30", date, zone));
}

TEST(Dates, FileTimesBecomeLocal) {
    // Declared before the variable, this runs after TZ has its old value again; in the other order
    // tzset would read the test's zone.
    const CsScopeExit restore([] { tzset(); });
    // POSIX zones count westwards, so -2 means two hours east of UTC, or 120 minutes.
    const test::ScopedVariable zone("TZ", "EAST-2");
    tzset();
    EXPECT_EQ(GetUtcOffsetMinutes(), 120);
    EXPECT_EQ(FileTimeToLocalDateTime(133'485'408'000'000'000), COleDateTime(2024, 1, 1, 2));
    EXPECT_FALSE(FileTimeToLocalDateTime(UINT64_MAX).IsValid());
}

} // namespace
} // namespace kavina
