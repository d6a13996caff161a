#include "platform/data/access/access_functions.h"

#include "platform/data/iso_date.h"
#include "platform/values/cp1250.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace kavina {

namespace {

using Values = std::span<sqlite3_value*>;

QString TextOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void ResultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text64(context, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultText(sqlite3_context* context, const CString& text) {
    const std::string utf8 = text.ToUtf8();
    sqlite3_result_text64(context, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// SQLite takes the message as UTF-8.
void ResultError(sqlite3_context* context, const char8_t* message) {
    sqlite3_result_error(context, reinterpret_cast<const char*>(message), -1);
}

void ResultDate(sqlite3_context* context, const QDateTime& date) {
    const std::optional<CString> text =
        date.isValid()
            ? FormatIsoDate(COleDateTime(date.date().year(), date.date().month(), date.date().day(),
                                         date.time().hour(), date.time().minute(), date.time().second()))
            : std::nullopt;
    if (text)
        ResultText(context, *text);
    else
        sqlite3_result_null(context);
}

std::optional<QDateTime> DateOf(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const std::optional<COleDateTime> date = ParseIsoDate(TextOf(value).toStdString());
        if (!date)
            return std::nullopt;
        const std::optional<DateTimeParts> parts = date->GetParts();
        if (!parts)
            return std::nullopt;
        return QDateTime(QDate(parts->year, parts->month, parts->day),
                         QTime(parts->hour, parts->minute, parts->second));
    }
    return std::nullopt;
}

/// One character of an Access pattern against `character`; `at` moves past the pattern's item. Nothing for
/// an open "[".
std::optional<bool> MatchesItem(const QString& pattern, qsizetype& at, QChar character) {
    const QChar item = pattern[at++];
    if (item == u'?')
        return true;
    if (item == u'#')
        return character.isDigit();
    if (item != u'[')
        return item == character;
    const bool negated = at < pattern.size() && pattern[at] == u'!';
    at += negated;
    bool found = false;
    bool first = true;
    while (at < pattern.size() && (pattern[at] != u']' || first)) {
        first = false;
        const QChar low = pattern[at++];
        QChar high = low;
        if (at + 1 < pattern.size() && pattern[at] == u'-' && pattern[at + 1] != u']') {
            high = pattern[at + 1];
            at += 2;
        }
        found = found || (character >= low && character <= high);
    }
    if (at >= pattern.size())
        return std::nullopt;
    ++at;
    return found != negated;
}

/// Access's LIKE: "*" any text, "?" one character, "#" one digit, "[a-z]" and "[!a-z]" one of a set.
/// It ignores case. Nothing for a pattern that is not valid.
std::optional<bool> AccessLike(const QString& textIn, const QString& patternIn) {
    const QString text = textIn.toCaseFolded();
    const QString pattern = patternIn.toCaseFolded();
    qsizetype at = 0;
    qsizetype position = 0;
    qsizetype starAt = -1;
    qsizetype starPosition = 0;
    while (position < text.size()) {
        if (at < pattern.size() && pattern[at] == u'*') {
            starAt = ++at;
            starPosition = position;
            continue;
        }
        if (at < pattern.size()) {
            qsizetype next = at;
            const std::optional<bool> matches = MatchesItem(pattern, next, text[position]);
            if (!matches)
                return std::nullopt;
            if (*matches) {
                at = next;
                ++position;
                continue;
            }
        }
        if (starAt < 0)
            return false;
        at = starAt;
        position = ++starPosition;
    }
    while (at < pattern.size() && pattern[at] == u'*')
        ++at;
    return at == pattern.size();
}

bool AnyNull(Values values) {
    return std::ranges::any_of(values,
                               [](sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; });
}

void Like(sqlite3_context* context, Values values) {
    const std::optional<bool> matches = AccessLike(TextOf(values[0]), TextOf(values[1]));
    if (!matches) {
        ResultError(context, u8"Vzor operátoru LIKE je neplatný.");
        return;
    }
    sqlite3_result_int(context, *matches ? 1 : 0);
}

void Upper(sqlite3_context* context, Values values) {
    ResultText(context, TextOf(values[0]).toUpper());
}

void Lower(sqlite3_context* context, Values values) {
    ResultText(context, TextOf(values[0]).toLower());
}

/// InStr(start, text, sought), ignoring case as Access's queries do.
void InStr(sqlite3_context* context, Values values) {
    const qint64 start = sqlite3_value_int64(values[0]);
    if (start < 1) {
        ResultError(context, u8"Funkce InStr potřebuje začátek od 1.");
        return;
    }
    const QString text = TextOf(values[1]);
    if (start > text.size()) {
        sqlite3_result_int(context, 0);
        return;
    }
    sqlite3_result_int64(context, text.indexOf(TextOf(values[2]), start - 1, Qt::CaseInsensitive) + 1);
}

int TwoDigitYear(int year) {
    constexpr int kCentury = 100;
    constexpr int kPivot = 30;
    return year < 0 || year >= kCentury ? year : year + (year < kPivot ? 2000 : 1900);
}

/// Months and days beyond their range carry over, as in DateSerial(2025, 13, 1).
void DateSerial(sqlite3_context* context, Values values) {
    const QDate date = QDate(TwoDigitYear(sqlite3_value_int(values[0])), 1, 1)
                           .addMonths(sqlite3_value_int(values[1]) - 1)
                           .addDays(sqlite3_value_int64(values[2]) - 1);
    ResultDate(context, QDateTime(date, QTime(0, 0)));
}

/// A month added to 31 January gives the last day of February.
void DateAdd(sqlite3_context* context, Values values) {
    const QString interval = TextOf(values[0]).toLower();
    const auto count = static_cast<qint64>(std::llround(sqlite3_value_double(values[1])));
    const std::optional<QDateTime> date = DateOf(values[2]);
    if (!date) {
        sqlite3_result_null(context);
        return;
    }
    constexpr qint64 kMonthsInQuarter = 3;
    constexpr qint64 kDaysInWeek = 7;
    constexpr qint64 kSecondsInMinute = 60;
    constexpr qint64 kSecondsInHour = 3600;
    QDateTime result;
    if (interval == u"yyyy")
        result = date->addYears(static_cast<int>(count));
    else if (interval == u"q")
        result = date->addMonths(static_cast<int>(count * kMonthsInQuarter));
    else if (interval == u"m")
        result = date->addMonths(static_cast<int>(count));
    else if (interval == u"d" || interval == u"y" || interval == u"w")
        result = date->addDays(count);
    else if (interval == u"ww")
        result = date->addDays(count * kDaysInWeek);
    else if (interval == u"h")
        result = date->addSecs(count * kSecondsInHour);
    else if (interval == u"n")
        result = date->addSecs(count * kSecondsInMinute);
    else if (interval == u"s")
        result = date->addSecs(count);
    else {
        ResultError(context, u8"Funkce DateAdd nezná tento interval.");
        return;
    }
    ResultDate(context, result);
}

/// Rounds half to even, as Access does: Round(2.5) is 2.
void Round(sqlite3_context* context, Values values) {
    constexpr int kMaxPlaces = 15;
    const int places = std::clamp(sqlite3_value_int(values[1]), 0, kMaxPlaces);
    const double scale = std::pow(10.0, places);
    const double value = sqlite3_value_double(values[0]);
    sqlite3_result_double(context, std::nearbyint(value * scale) / scale);
}

CString FormatDate(const QDateTime& date, const CString& pattern) {
    CString text;
    bool afterHour = false;
    for (int at = 0; at < pattern.GetLength();) {
        const char letter = cp1250::ToLower(pattern[at]);
        int run = 1;
        while (at + run < pattern.GetLength() && cp1250::ToLower(pattern[at + run]) == letter)
            ++run;
        const auto number = [&](int value, int width) {
            CString digits = IntToText(value);
            while (digits.GetLength() < width)
                digits = '0' + digits;
            return digits;
        };
        if (letter == 'y')
            text += run >= 4 ? number(date.date().year(), 4) : number(date.date().year() % 100, 2);
        else if (letter == 'm' && !afterHour)
            text += number(date.date().month(), std::min(run, 2));
        else if (letter == 'm' || letter == 'n')
            text += number(date.time().minute(), std::min(run, 2));
        else if (letter == 'd')
            text += number(date.date().day(), std::min(run, 2));
        else if (letter == 'h')
            text += number(date.time().hour(), std::min(run, 2));
        else if (letter == 's')
            text += number(date.time().second(), std::min(run, 2));
        else if (letter == '\\' && at + 1 < pattern.GetLength()) {
            text += pattern.Mid(at + 1, 1);
            run = 2;
        } else if (letter == '"') {
            const int end = pattern.Find('"', at + 1);
            run = (end < 0 ? pattern.GetLength() : end + 1) - at;
            text += pattern.Mid(at + 1, run - 2);
        } else
            text += pattern.Mid(at, run);
        if (letter == 'h' || letter == 'y' || letter == 'd' || (letter == 'm' && !afterHour))
            afterHour = letter == 'h';
        at += run;
    }
    return text;
}

CString FormatNumber(double value, const CString& pattern) {
    const int section = pattern.Find(';');
    CString mask = section < 0 ? pattern : pattern.Left(section);
    const int first = mask.FindOneOf("0#");
    if (first < 0)
        return mask;
    int last = first;
    while (last < mask.GetLength() && CString("0#,.").Contains(mask[last]))
        ++last;
    const CString digits = mask.Mid(first, last - first);
    const int point = digits.Find('.');
    const CString whole = point < 0 ? digits : digits.Left(point);
    const CString fraction = point < 0 ? CString() : digits.Mid(point + 1);
    const bool percent = mask.Contains('%');
    const int places = fraction.GetLength();
    const int required = places - (fraction.GetLength() - fraction.TrimmedRight("#").GetLength());

    CString text = FixedToText(std::abs(value) * (percent ? 100 : 1), places, '.');
    CString integral = text.Left(text.Find('.') < 0 ? text.GetLength() : text.Find('.'));
    CString decimals = text.Find('.') < 0 ? CString() : text.Mid(text.Find('.') + 1);
    while (decimals.GetLength() > required && decimals.Right(1) == "0")
        decimals = decimals.Left(decimals.GetLength() - 1);
    const int zeros = static_cast<int>(std::ranges::count(whole.View(), '0'));
    if (integral == "0" && zeros == 0)
        integral = CString();
    while (integral.GetLength() < zeros)
        integral = '0' + integral;
    if (whole.Contains(',')) {
        constexpr int kGroup = 3;
        for (int at = integral.GetLength() - kGroup; at > 0; at -= kGroup)
            integral.Insert(at, CString(kUserLocale.thousandsSeparator));
    }
    CString number =
        integral + (decimals.IsEmpty() ? CString() : CString(kUserLocale.decimalPoint) + decimals);
    const bool negative = value < 0 && (!integral.IsEmpty() || decimals.Trimmed("0").GetLength() > 0);
    return mask.Left(first) + (negative ? "-" : "") + number + mask.Mid(last);
}

/// Format(value, pattern) of a date or a number, in the Czech form.
void Format(sqlite3_context* context, Values values) {
    CString pattern = CString::FromQString(TextOf(values[1]));
    const CString named = pattern.Upper();
    if (named == "SHORT DATE" || named == "LONG DATE")
        pattern = "d.m.yyyy";
    else if (named == "SHORT TIME")
        pattern = "hh:nn";
    else if (named == "LONG TIME")
        pattern = "h:nn:ss";
    else if (named == "FIXED")
        pattern = "0.00";
    else if (named == "STANDARD")
        pattern = "#,##0.00";
    else if (named == "PERCENT")
        pattern = "0.00%";
    if (const std::optional<QDateTime> date = DateOf(values[0])) {
        ResultText(context, FormatDate(*date, pattern));
        return;
    }
    if (sqlite3_value_numeric_type(values[0]) == SQLITE_TEXT) {
        ResultText(context, TextOf(values[0]));
        return;
    }
    ResultText(context, FormatNumber(sqlite3_value_double(values[0]), pattern));
}

/// A number as Access writes it in text on a Czech system: 1,5. A text, and so a date, stays as it is.
void ToText(sqlite3_context* context, Values values) {
    constexpr int kDigits = 15;
    switch (sqlite3_value_type(values[0])) {
    case SQLITE_INTEGER: ResultText(context, IntToText(sqlite3_value_int64(values[0]))); break;
    case SQLITE_FLOAT:
        ResultText(context,
                   GeneralToText(sqlite3_value_double(values[0]), kDigits, kUserLocale.decimalPoint));
        break;
    default: ResultText(context, TextOf(values[0]));
    }
}

template <void (*Function)(sqlite3_context*, Values)>
void NullForNull(sqlite3_context* context, int count, sqlite3_value** values) {
    const Values arguments(values, static_cast<std::size_t>(count));
    if (AnyNull(arguments))
        sqlite3_result_null(context);
    else
        Function(context, arguments);
}

struct Registration {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Registration kFunctions[] = {
    {"kavina_like", 2, NullForNull<Like>},
    {"kavina_upper", 1, NullForNull<Upper>},
    {"kavina_lower", 1, NullForNull<Lower>},
    {"kavina_instr", 3, NullForNull<InStr>},
    {"kavina_dateserial", 3, NullForNull<DateSerial>},
    {"kavina_dateadd", 3, NullForNull<DateAdd>},
    {"kavina_format", 2, NullForNull<Format>},
    {"kavina_round", 2, NullForNull<Round>},
    {"kavina_text", 1, NullForNull<ToText>},
};

} // namespace

void AddAccessFunctions(sqlite3* database) {
    for (const Registration& function : kFunctions)
        sqlite3_create_function_v2(database, function.name, function.arguments,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function.function, nullptr,
                                   nullptr, nullptr);
}

} // namespace kavina
