// COleDateTime as text and back.

#include "kavina/date_time.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"
#include "platform/values/status.h"

#include <QRegularExpression>

#include <ostream>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

// `digits` is both the width to pad to and the most digits kept, which is how 'y' makes "98" of
// 1998.
struct Field {
    char letter;
    int DateTimeParts::*part;
    int digits;
};

constexpr Field kFields[] = {
    {'Y', &DateTimeParts::year, 4},   {'y', &DateTimeParts::year, 2},      {'m', &DateTimeParts::month, 2},
    {'d', &DateTimeParts::day, 2},    {'H', &DateTimeParts::hour, 2},      {'M', &DateTimeParts::minute, 2},
    {'S', &DateTimeParts::second, 2}, {'j', &DateTimeParts::dayOfYear, 3},
};

// An unknown letter stands for itself, so "%%" gives a percent sign. Cutting comes before padding:
// the year 2005 under 'y' is "05" even when unpadded, while day 5 is "05" padded and "5"
// otherwise.
CString FormatField(const DateTimeParts& parts, char letter, bool padded) {
    const Field* field = std::ranges::find(kFields, letter, &Field::letter);
    if (field == std::end(kFields))
        return CString(letter);
    const CString number = IntToText(parts.*field->part).Right(field->digits);
    return padded ? CString('0', field->digits - number.GetLength()) + number : number;
}

// The number of digits decides, not the value: "49" is 2049 and "50" is 1950, but "0050" stays the
// year 50, which the constructor of COleDateTime then refuses.
int ToFullYear(QStringView digits) {
    constexpr int kFirstYearOfLastCentury = 50;
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year + (year < kFirstYearOfLastCentury ? 2000 : 1900);
}

} // namespace

// Reads day, month and year or the ISO order, each with or without a time, or a time alone. The
// pattern checks only the shape; "31.2.2024" passes it and becomes Invalid in the constructor.
COleDateTime COleDateTime::ParseDateTime(const CString& text) {
    static const QRegularExpression kForm(
        uR"(^(?:(\d{1,2})[./] *(\d{1,2})[./] *(\d{1,4})|(\d{4})-(\d{1,2})-(\d{1,2}))?)"
        uR"((?:(?:^| +|T)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"_s);
    // The names follow the order of the capturing groups in the pattern and must change with it.
    enum Group { Day = 1, Month, Year, IsoYear, IsoMonth, IsoDay, Hour, Minute, Second };

    const QString trimmed = text.Trimmed().ToQString();
    const QRegularExpressionMatch match = kForm.match(trimmed);
    // Both halves of the pattern are optional, so an empty text would match it.
    if (trimmed.isEmpty() || !match.hasMatch())
        return ZeroWithStatus<COleDateTime>(ValueStatus::Invalid);
    // A group that took no part gives an empty view and so 0, which makes missing seconds zero and
    // a missing time midnight.
    const auto number = [&](Group group) { return match.capturedView(group).toInt(); };
    // A time alone takes its date from a default COleDateTime.
    DateTimeParts date = *COleDateTime().GetParts();
    if (match.hasCaptured(Year))
        date = {ToFullYear(match.capturedView(Year)), number(Month), number(Day)};
    else if (match.hasCaptured(IsoYear))
        date = {number(IsoYear), number(IsoMonth), number(IsoDay)};
    return {date.year, date.month, date.day, number(Hour), number(Minute), number(Second)};
}

// Leaves out the half that says nothing: the date for a value within a day of zero, the time at
// midnight. Midnight is judged by the formatted parts, which are rounded to seconds, and not by
// the stored fraction.
CString COleDateTime::Format() const {
    const CString date = Format(CString(kUserLocale.dateFormat));
    CString time = Format(CString(kUserLocale.timeFormat));
    if (date.IsEmpty() || std::abs(m_days) < 1)
        return time;
    return Format("%H%M%S") == "000000" ? date : date + ' ' + time;
}

CString COleDateTime::Format(const CString& pattern) const {
    const auto parts = GetParts();
    CString text;
    for (int i = 0; parts && i < pattern.GetLength(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        // A '#' after the percent sign turns off the padding, so "%#d" writes day 5 as "5".
        const bool padded = pattern[i + 1] != '#';
        i += padded ? 1 : 2;
        // A percent sign at the end of the pattern leaves no letter to format.
        if (i < pattern.GetLength())
            text += FormatField(*parts, pattern[i], padded);
    }
    return text;
}

std::ostream& operator<<(std::ostream& stream, const COleDateTime& date) {
    if (!date.IsValid())
        return stream << (date.GetStatus() == ValueStatus::Null ? "null" : "invalid");
    return stream << date.Format("%Y-%m-%d %H:%M:%S");
}

} // namespace kavina
