#include "toolkit/dates.h"

#include "platform/values/narrow.h"
#include "platform/values/status.h"

#include <QDateTime>

namespace kavina {
namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;
constexpr int kThursday = 3;
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsBefore1970 = 11'644'473'600;

COleDateTime AtTime(const COleDateTime& date, int hour, int minute, int second) {
    const auto parts = date.GetParts();
    return parts ? COleDateTime(parts->year, parts->month, parts->day, hour, minute, second) : date;
}

} // namespace

COleDateTime MakeInvalidDate() {
    return ZeroWithStatus<COleDateTime>(ValueStatus::Invalid);
}

COleDateTime MakeNullDate() {
    return ZeroWithStatus<COleDateTime>(ValueStatus::Null);
}

bool IsValidDate(const COleDateTime& date) {
    return date.IsValid();
}

bool IsInvalidDate(const COleDateTime& date) {
    return date.GetStatus() == ValueStatus::Invalid;
}

bool IsNullDate(const COleDateTime& date) {
    return date.GetStatus() == ValueStatus::Null;
}

bool IsNonZeroDate(const COleDateTime& date) {
    return date.IsValid() && date != COleDateTime();
}

COleDateTime GetNow() {
    return COleDateTime::GetCurrentTime();
}

COleDateTime GetToday() {
    return GetDateOnly(GetNow());
}

COleDateTime GetDateOnly(const COleDateTime& date) {
    return AtTime(date, 0, 0, 0);
}

COleDateTime GetEndOfDay(const COleDateTime& date) {
    return AtTime(date, 23, 59, 59);
}

COleDateTime FileTimeToLocalDateTime(std::uint64_t fileTime) {
    const auto local = QDateTime::fromSecsSinceEpoch(static_cast<std::int64_t>(fileTime / kTicksPerSecond) -
                                                     kSecondsBefore1970);
    const QDate date = local.date();
    const QTime time = local.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::uint64_t LocalDateTimeToFileTime(const COleDateTime& date) {
    if (!date.IsValid())
        return 0;
    const QDateTime local(QDate(date.GetYear(), date.GetMonth(), date.GetDay()),
                          QTime(date.GetHour(), date.GetMinute(), date.GetSecond()));
    const std::int64_t seconds = local.toSecsSinceEpoch() + kSecondsBefore1970;
    return local.isValid() && seconds > 0 ? static_cast<std::uint64_t>(seconds) * kTicksPerSecond : 0;
}

int GetUtcOffsetMinutes() {
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

COleDateTime AddDays(const COleDateTime& date, int days) {
    return date.IsValid() ? date + COleDateTimeSpan(days) : date;
}

COleDateTime AddMonths(const COleDateTime& date, int months, bool firstOfNext) {
    const auto parts = date.GetParts();
    if (!parts)
        return date;
    const std::int64_t count = std::int64_t{parts->year} * kMonthsPerYear + parts->month - 1 + months;
    const auto year = static_cast<int>(count / kMonthsPerYear);
    const auto month = static_cast<int>(count % kMonthsPerYear) + 1;
    if (const COleDateTime result(year, month, parts->day); result.IsValid())
        return result;
    const COleDateTime lastDay = GetLastDayOfMonth(year, month);
    return lastDay.IsValid() ? AddDays(lastDay, firstOfNext ? 1 : 0) : date;
}

COleDateTime AddDateOffset(const COleDateTime& date, int days, int months, int years, bool daysFirst,
                           bool firstOfNext) {
    const int allMonths = Saturate<int>(std::int64_t{years} * kMonthsPerYear + months);
    if (daysFirst)
        return AddMonths(AddDays(date, days), allMonths, firstOfNext);
    return AddDays(AddMonths(date, allMonths, firstOfNext), days);
}

COleDateTime GetMondayOfWeek(const COleDateTime& date) {
    return AddDays(GetDateOnly(date), -GetDayOfWeekFromMonday(date));
}

COleDateTime GetLastDayOfMonth(const COleDateTime& date) {
    return date.IsValid() ? GetLastDayOfMonth(date.GetYear(), date.GetMonth()) : date;
}

COleDateTime GetLastDayOfMonth(int year, int month) {
    return {year, month, QDate(year, month, 1).daysInMonth()};
}

int DaysBetween(const COleDateTime& a, const COleDateTime& b) {
    if (!a.GetParts() || !b.GetParts())
        return 0;
    return std::abs(RoundToInt((GetDateOnly(a) - GetDateOnly(b)).GetTotalDays()));
}

int MonthsBetween(const COleDateTime& a, const COleDateTime& b, int& days) {
    days = 0;
    const auto earlier = (b < a ? b : a).GetParts();
    const auto later = (b < a ? a : b).GetParts();
    if (!earlier || !later)
        return 0;
    const int months = (later->year - earlier->year) * kMonthsPerYear + later->month - earlier->month;
    days = later->day - earlier->day;
    if (days >= 0)
        return months;
    days += GetLastDayOfMonth(earlier->year, earlier->month).GetDay();
    return months - 1;
}

int GetDayOfWeekFromMonday(const COleDateTime& date) {
    const int fromSunday = date.GetDayOfWeek();
    return fromSunday < 0 ? -1 : (fromSunday + kDaysPerWeek - 2) % kDaysPerWeek;
}

CString GetCzechDayName(const COleDateTime& date) {
    static const CString kCzechDayNames[] = {u8"Pondělí", u8"Úterý",  u8"Středa", u8"Čtvrtek",
                                             u8"Pátek",   u8"Sobota", u8"Neděle"};
    const int day = GetDayOfWeekFromMonday(date);
    return day < 0 ? CString() : kCzechDayNames[day];
}

int GetWeekNumber(const COleDateTime& date) {
    const auto parts = date.GetParts();
    if (!parts)
        return 0;
    const int newYear = GetDayOfWeekFromMonday({parts->year, 1, 1});
    return (parts->dayOfYear - 1 + newYear) / kDaysPerWeek + (newYear <= kThursday ? 1 : 0);
}

void GetWeekAndYear(const COleDateTime& date, int& week, int& year) {
    week = GetWeekNumber(date);
    year = date.GetYear();
    if (week == 0 && date.IsValid())
        week = GetWeekNumber({--year, 12, 31});
}

} // namespace kavina
