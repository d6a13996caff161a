/*
 * Stores a moment as a double of days since 30 December 1899, with the time of day as the
 * fraction. Before that day the fraction counts away from zero, so arithmetic, comparison and
 * splitting first go through ToLinear, and a sum comes back through FromLinear. Parts that name no
 * real date or time, and sums outside the years 100 to 9999, become Invalid. Seconds are the
 * finest step that comparison and GetParts recognise.
 */
#include "kavina/date_time.h"

#include "platform/values/status.h"

#include <QDateTime>

#include <chrono>
#include <cmath>

namespace kavina {
namespace {

namespace chrono = std::chrono;

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;
constexpr auto kFirstDay = (chrono::sys_days(chrono::year(kFirstYear) / 1 / 1) - kDayZero).count();
constexpr auto kLastDay = (chrono::sys_days(chrono::year(kLastYear) / 12 / 31) - kDayZero).count();

// The lower bound lies a day early because times on the first day have a stored value below
// kFirstDay: six in the evening is kFirstDay - 0.75. A NaN is out of range.
bool IsInRange(double days) {
    return days > kFirstDay - 1 && days < kLastDay + 1;
}

// Before day zero the stored form is not linear: -1.25 is a quarter of a day after -1.
double ToLinear(double stored) {
    const double day = std::trunc(stored);
    return day + std::abs(stored - day);
}

// The inverse of ToLinear: -0.75 has the floor -1 and a quarter of a day left, which gives -1.25.
double FromLinear(double linear) {
    const double day = std::floor(linear);
    return day < 0 ? day - (linear - day) : linear;
}

int ToSeconds(int hours, int minutes, int seconds) {
    return (hours * 60 + minutes) * 60 + seconds;
}

bool IsWithin(int value, int first, int last) {
    return value >= first && value <= last;
}

} // namespace

COleDateTimeSpan::COleDateTimeSpan(int days, int hours, int minutes, int seconds)
    : m_days(days + ((hours * 60.0 + minutes) * 60 + seconds) / kSecondsPerDay) {}

double COleDateTimeSpan::GetTotalSeconds() const {
    return std::round(m_days * kSecondsPerDay);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The ranges are tested on the ints, as the chrono types hold only small numbers and could
    // turn a month of 257 into January. What is left for ok() is a day that its month lacks, such
    // as 30 February.
    if (!IsWithin(year, kFirstYear, kLastYear) || !IsWithin(month, 1, 12) || !IsWithin(day, 1, 31) ||
        !date.ok() || !IsWithin(hour, 0, 23) || !IsWithin(minute, 0, 59) || !IsWithin(second, 0, 59)) {
        m_status = ValueStatus::Invalid;
        return;
    }
    const auto days = static_cast<double>((chrono::sys_days(date) - kDayZero).count());
    const double time = static_cast<double>(ToSeconds(hour, minute, second)) / kSecondsPerDay;
    // Six in the morning on 29 December 1899 is day -1 and a quarter, stored as -1.25.
    m_days = days < 0 ? days - time : days + time;
}

COleDateTime COleDateTime::GetCurrentTime() {
    // The clock is read once, so that date and time can't fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::optional<DateTimeParts> COleDateTime::GetParts() const {
    if (!IsValid() || !IsInRange(m_days))
        return std::nullopt;
    // Rounding comes before the split into day and time, so that half a second or less before
    // midnight carries into the next date. On the last day that can reach the year 10000, hence
    // the second test of the year.
    const chrono::sys_seconds moment =
        kDayZero + chrono::seconds(std::llround(ToLinear(m_days) * kSecondsPerDay));
    const auto day = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date = day;
    if (date.year() > chrono::year(kLastYear))
        return std::nullopt;
    const chrono::hh_mm_ss time(moment - day);
    return DateTimeParts{
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .hour = static_cast<int>(time.hours().count()),
        .minute = static_cast<int>(time.minutes().count()),
        .second = static_cast<int>(time.seconds().count()),
        .dayOfWeek = static_cast<int>(chrono::weekday(day).c_encoding()) + 1,
        .dayOfYear = static_cast<int>((day - chrono::sys_days(date.year() / 1 / 1)).count()) + 1,
    };
}

// -1 stands for a date without parts, since zero is a proper hour, minute or second.
int COleDateTime::GetPart(int DateTimeParts::*part) const {
    const auto parts = GetParts();
    return parts ? *parts.*part : -1;
}

// Rounded to seconds, so that dates reached by different calculations are equal despite the last
// bits of their doubles.
std::partial_ordering COleDateTime::operator<=>(const COleDateTime& other) const {
    const auto seconds = [](double days) { return std::round(ToLinear(days) * kSecondsPerDay); };
    return OrderByStatus(m_status, other.m_status, seconds(m_days) <=> seconds(other.m_days));
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    if (const ValueStatus status = ResultStatus(m_status, span.GetStatus()); status != ValueStatus::Valid)
        return ZeroWithStatus<COleDateTime>(status);
    // Half a day after -1.25 is -0.75 + 0.5 = -0.25, stored as -1.75, which is 18:00 of the same
    // day. Adding to the stored form would give -0.75, a day too late.
    const double days = FromLinear(ToLinear(m_days) + span.GetTotalDays());
    return IsInRange(days) ? COleDateTime(days) : ZeroWithStatus<COleDateTime>(ValueStatus::Invalid);
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    // A span that is not valid is passed on as it is, because one rebuilt from its days would lose
    // the status.
    return *this + (span.IsValid() ? COleDateTimeSpan(-span.GetTotalDays()) : span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    if (const ValueStatus status = ResultStatus(m_status, other.m_status); status != ValueStatus::Valid)
        return ZeroWithStatus<COleDateTimeSpan>(status);
    return COleDateTimeSpan(ToLinear(m_days) - ToLinear(other.m_days));
}

} // namespace kavina
