#pragma once

#include "kavina/cstring.h"
#include "kavina/value_status.h"

#include <optional>

namespace kavina {

/// A length of time in days.
class KAVINA_API COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_days(days) {}
    COleDateTimeSpan(int days, int hours, int minutes, int seconds);

    ValueStatus GetStatus() const { return m_status; }
    void SetStatus(ValueStatus status) { m_status = status; }
    bool IsValid() const { return m_status == ValueStatus::Valid; }

    double GetTotalDays() const { return m_days; }
    /// Rounded to the second.
    double GetTotalSeconds() const;
    double GetTotalMinutes() const { return GetTotalSeconds() / 60; }

private:
    double m_days = 0;
    ValueStatus m_status = ValueStatus::Valid;
};

struct DateTimeParts {
    int year;
    int month; ///< 1 to 12.
    int day;
    int hour;
    int minute;
    int second;
    int dayOfWeek; ///< Sunday 1 to Saturday 7.
    int dayOfYear; ///< From 1.
};

/// A local date and time of the years 100 to 9999, as days from 30 December 1899. The fraction is the time
/// of day, and counts forward also in a negative value. Parts are rounded to the second; each reads as -1
/// when the date is not valid or out of range.
class KAVINA_API COleDateTime {
public:
    COleDateTime() = default;
    explicit COleDateTime(double days) : m_days(days) {}
    /// Invalid when there is no such day or time.
    COleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static COleDateTime GetCurrentTime();

    /// Reads "d.m.yyyy" (also with blanks, "/" or a two-digit year) or "yyyy-mm-dd", either followed by
    /// "h:mm[:ss]", or a time alone. Anything else gives an invalid date.
    static COleDateTime ParseDateTime(const CString& text);

    ValueStatus GetStatus() const { return m_status; }
    void SetStatus(ValueStatus status) { m_status = status; }
    bool IsValid() const { return m_status == ValueStatus::Valid; }

    double GetDays() const { return m_days; }

    /// Cheaper than asking for the parts one by one.
    std::optional<DateTimeParts> GetParts() const;
    int GetYear() const { return GetPart(&DateTimeParts::year); }
    int GetMonth() const { return GetPart(&DateTimeParts::month); }
    int GetDay() const { return GetPart(&DateTimeParts::day); }
    int GetHour() const { return GetPart(&DateTimeParts::hour); }
    int GetMinute() const { return GetPart(&DateTimeParts::minute); }
    int GetSecond() const { return GetPart(&DateTimeParts::second); }
    int GetDayOfWeek() const { return GetPart(&DateTimeParts::dayOfWeek); }
    int GetDayOfYear() const { return GetPart(&DateTimeParts::dayOfYear); }

    /// "05.03.2024 8:07:09", without the time at midnight and without the date on day zero.
    /// Both forms give an empty text for a date that is not valid.
    CString Format() const;
    /// Knows %Y %y %m %d %H %M %S %j and %%; "%#d" drops the leading zero.
    CString Format(const CString& pattern) const;

    /// To the second. Dates of different status are unordered; those that are not valid equal their like.
    bool operator==(const COleDateTime& other) const { return std::is_eq(*this <=> other); }
    std::partial_ordering operator<=>(const COleDateTime& other) const;

    /// A null operand gives null; an invalid one, or a date out of range, gives invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;

private:
    int GetPart(int DateTimeParts::*part) const;

    double m_days = 0;
    ValueStatus m_status = ValueStatus::Valid;
};

KAVINA_API std::ostream& operator<<(std::ostream& stream, const COleDateTime& date);

} // namespace kavina
