#pragma once

#include "kavina/date_time.h"

#include <cstdint>

/// Calendar arithmetic and date texts. Arithmetic returns a date that is not valid unchanged.
namespace kavina {

COleDateTime MakeInvalidDate();
COleDateTime MakeNullDate();
bool IsValidDate(const COleDateTime& date);
bool IsInvalidDate(const COleDateTime& date);
bool IsNullDate(const COleDateTime& date);
/// Valid, and at least half a second away from day zero.
bool IsNonZeroDate(const COleDateTime& date);

COleDateTime GetNow();
COleDateTime GetToday();
COleDateTime GetDateOnly(const COleDateTime& date);
COleDateTime GetEndOfDay(const COleDateTime& date);

/// A file time counts 100 ns from the start of 1601, UTC.
COleDateTime FileTimeToLocalDateTime(std::uint64_t fileTime);
/// The reverse, to the second; 0 for an invalid date or one before 1601.
std::uint64_t LocalDateTimeToFileTime(const COleDateTime& date);
/// Minutes east of UTC, now.
int GetUtcOffsetMinutes();

COleDateTime AddDays(const COleDateTime& date, int days);
/// Drops the time of day. A day that the new month lacks becomes its last, or the first of the next.
COleDateTime AddMonths(const COleDateTime& date, int months, bool firstOfNext = false);
COleDateTime AddDateOffset(const COleDateTime& date, int days, int months, int years, bool daysFirst,
                           bool firstOfNext);
COleDateTime GetMondayOfWeek(const COleDateTime& date);
COleDateTime GetLastDayOfMonth(const COleDateTime& date);
COleDateTime GetLastDayOfMonth(int year, int month);

/// In either order, and 0 when a date is not valid. `days` receives those beyond the whole months.
int DaysBetween(const COleDateTime& a, const COleDateTime& b);
int MonthsBetween(const COleDateTime& a, const COleDateTime& b, int& days);

/// Monday 0 to Sunday 6; -1 for a date that is not valid.
int GetDayOfWeekFromMonday(const COleDateTime& date);
CString GetCzechDayName(const COleDateTime& date);
/// Week 1 holds the year's first Thursday. Days before it are in week 0, and the end of December keeps
/// its own year's numbering.
int GetWeekNumber(const COleDateTime& date);
/// The same, but week 0 becomes the last week of the year before.
void GetWeekAndYear(const COleDateTime& date, int& week, int& year);

/// "+01:00".
CString FormatUtcOffset(int minutes);
/// Reads that form, or "Z".
bool ParseUtcOffset(const CString& text, COleDateTimeSpan& offset);

/// Replaces yyyy, yy, MM, dd, hh, mm and ss.
CString FormatDateTime(const COleDateTime& date, const CString& pattern);
CString FormatIsoDateTime(const COleDateTime& date);

/// Reads the parts from the places where "yyyy", "MM-", "dd", "hh", "mm:" and "ss" stand in the pattern.
/// A pattern with a "T" needs both date and time, unless `partial`.
COleDateTime ParseDateTimePattern(const CString& text, const CString& pattern, bool partial = false);
COleDateTime ParseIsoDateTimeText(const CString& text);
/// The zone is null when the text names none. A fraction of a second is skipped.
bool ParseIso8601(const CString& text, COleDateTime& date, COleDateTimeSpan& zone);
/// The format is that of Poco::DateTimeParser.
COleDateTime ParseDateTimeWithFormat(const CString& text, const CString& format, int* zoneSeconds = nullptr);

} // namespace kavina
