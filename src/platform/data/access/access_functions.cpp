/*
 * Gives SQLite the functions and operators of Access's SQL, with Czech number and date forms. A
 * table at the end names each SQL function, and AddAccessFunctions registers them on a connection.
 * Nearly all run behind a wrapper that answers NULL when an argument is NULL, so their bodies do
 * not test for it; the joining of texts is registered directly because it treats NULL differently.
 * Dates travel as ISO text, are recognised by parsing, and are written back the same way.
 * Formatting first decides whether a value is a date, a number or a text, then follows a named
 * format, date codes or a number mask, and a code it cannot write ends as an SQL error.
 */
#include "platform/data/access/access_functions.h"

#include "platform/data/iso_date.h"
#include "platform/values/cp1250.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace kavina {

namespace {

using Values = std::span<sqlite3_value*>;

// SQLite turns a number into text here, so an integer 5 arrives as "5". The bytes are copied into
// the QString, which may therefore outlive the SQLite value.
QString TextOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void ResultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because `utf8` dies on
    // return.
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

// An invalid date, such as one that left Qt's range during the arithmetic, becomes NULL, and so
// does one that cannot be written as ISO text. Fractions of a second are dropped.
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

// Only a text in ISO form is a date here. A number gives nothing, even if it could be a count of
// days, so a caller that accepts such numbers converts them itself, as Formatted does.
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
    // The caller must pass a position inside the pattern, since this character is read without a
    // check.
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
    // A "]" right after "[" or "[!" is a member of the set and not its end, so "[]a]" matches "]"
    // or "a".
    bool first = true;
    while (at < pattern.size() && (pattern[at] != u']' || first)) {
        first = false;
        const QChar low = pattern[at++];
        QChar high = low;
        // A "-" makes a range only between two characters. In "[a-]" the "]" follows it, so the
        // set holds "a" and "-".
        if (at + 1 < pattern.size() && pattern[at] == u'-' && pattern[at + 1] != u']') {
            high = pattern[at + 1];
            at += 2;
        }
        // The loop goes on after a hit, because `at` must still reach the closing "]" for the next
        // item to start in the right place.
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
    // Both sides are folded, so the bounds of a range in the pattern are folded too and "[A-Z]"
    // also takes small letters.
    const QString text = textIn.toCaseFolded();
    const QString pattern = patternIn.toCaseFolded();
    qsizetype at = 0;
    qsizetype position = 0;
    // The place after the last "*" and the text position up to which that star has taken
    // characters. Only the last star is kept: if the rest fails, lengthening an earlier star could
    // not help.
    qsizetype starAt = -1;
    qsizetype starPosition = 0;
    while (position < text.size()) {
        if (at < pattern.size() && pattern[at] == u'*') {
            starAt = ++at;
            starPosition = position;
            continue;
        }
        if (at < pattern.size()) {
            // A copy of the position, so that a failed item leaves `at` where it was.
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
        // The star takes one more character and the rest is tried again. "a*c" against "abcc": "c"
        // fails on "b", matches the first "c" with text left over, then matches the second "c" and
        // ends together with the text.
        at = starAt;
        position = ++starPosition;
    }
    // Stars left at the end of the pattern match the empty rest of the text.
    while (at < pattern.size() && pattern[at] == u'*')
        ++at;
    return at == pattern.size();
}

bool AnyNull(Values values) {
    return std::ranges::any_of(values,
                               [](sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; });
}

void Like(sqlite3_context* context, Values values) {
    // The text comes first and the pattern second.
    const std::optional<bool> matches = AccessLike(TextOf(values[0]), TextOf(values[1]));
    if (!matches) {
        ResultError(context, u8"Vzor operátoru LIKE je neplatný.");
        return;
    }
    sqlite3_result_int(context, *matches ? 1 : 0);
}

void Upper(sqlite3_context* context, Values values) {
    // Qt maps the case of all Unicode letters, so "č" becomes "Č"; SQLite's own upper changes only
    // ASCII unless it is built with ICU.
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
    // Access counts from 1 and Qt from 0. InStr(1, "Kavina", "V") searches from 0, finds 2 and
    // returns 3. When nothing is found, -1 + 1 gives the 0 that Access expects.
    sqlite3_result_int64(context, text.indexOf(TextOf(values[2]), start - 1, Qt::CaseInsensitive) + 1);
}

/// Months and days beyond their range carry over, as in DateSerial(2025, 13, 1).
void DateSerial(sqlite3_context* context, Values values) {
    // Months are added while the date stands on the 1st, so no month is too short for it, and days
    // come last. For (2025, 3, 0) this goes to 1 March and one day back, to 28 February 2025.
    const QDate date = QDate(AccessFullYear(sqlite3_value_int(values[0])), 1, 1)
                           .addMonths(sqlite3_value_int(values[1]) - 1)
                           .addDays(sqlite3_value_int64(values[2]) - 1);
    ResultDate(context, QDateTime(date, QTime(0, 0)));
}

/// A month added to 31 January gives the last day of February.
void DateAdd(sqlite3_context* context, Values values) {
    const QString interval = TextOf(values[0]).toLower();
    // A fractional count is rounded to the nearest whole number, halves away from zero: 1.5 adds
    // 2.
    const auto count = static_cast<qint64>(std::llround(sqlite3_value_double(values[1])));
    const std::optional<QDateTime> date = DateOf(values[2]);
    // This comes before the interval is examined, so a value that is not an ISO date gives NULL
    // whatever the interval says.
    if (!date) {
        sqlite3_result_null(context);
        return;
    }
    constexpr qint64 kMonthsInQuarter = 3;
    constexpr qint64 kDaysInWeek = 7;
    constexpr qint64 kSecondsInMinute = 60;
    constexpr qint64 kSecondsInHour = 3600;
    QDateTime result;
    // The day of the year "y" and the weekday "w" add plain days just as "d" does; only "ww"
    // counts weeks.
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
    // Places outside 0 to 15 are moved to the nearer limit, so Round(x, -1) works as Round(x, 0).
    const int places = std::clamp(sqlite3_value_int(values[1]), 0, kMaxPlaces);
    const double scale = std::pow(10.0, places);
    const double value = sqlite3_value_double(values[0]);
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // neighbour. Round(0.125, 2) scales to 12.5, rounds to 12 and gives 0.12.
    sqlite3_result_double(context, std::nearbyint(value * scale) / scale);
}

/// A number written as a Czech system writes it: "1 234,5". A decimal point is read too, when there is no
/// comma.
std::optional<double> CzechNumber(const QString& written) {
    QString text = written.trimmed();
    // Blanks and non-breaking spaces group the digits: "1 234,5" becomes "1234,5" and then
    // "1234.5" for the parser. A text with both a comma and a point, such as "1.234,5", is refused
    // because the point cannot be a decimal point there.
    text.remove(u' ').remove(QChar(0xA0));
    if (text.contains(u',')) {
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(u',', u'.');
    }
    return ParseDouble(CString::FromQString(text), '.');
}

/// A value as Access's operators take it: a date of the mirror is its ISO text.
struct Operand {
    // Tells which members hold the value: `integer` for Integer, `real` for Real, `real` as a
    // count of days for Date, and `text` for Text. A Date made by Arithmetic has no text.
    enum class Kind { Integer, Real, Date, Text } kind;
    std::int64_t integer = 0;
    double real = 0;
    QString text;

    static std::optional<Operand> Of(sqlite3_value* value) {
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return Operand{Kind::Integer, sqlite3_value_int64(value)};
        case SQLITE_FLOAT: return Operand{Kind::Real, 0, sqlite3_value_double(value)};
        case SQLITE_TEXT: {
            const QString text = TextOf(value);
            // The date is tried before plain text, so a text in ISO form counts as a date and is
            // not joined to another text under "+". A blob and NULL give nothing.
            if (const std::optional<COleDateTime> date = ParseIsoDate(text.toStdString()))
                return Operand{Kind::Date, 0, date->GetDays(), text};
            return Operand{Kind::Text, 0, 0, text};
        }
        default: return std::nullopt;
        }
    }

    /// Nothing for a text that is not a number.
    std::optional<double> Number() const {
        switch (kind) {
        case Kind::Integer: return static_cast<double>(integer);
        case Kind::Text: return CzechNumber(text);
        // Real and Date both keep their number in `real`.
        default: return real;
        }
    }
};

/// A text that Access would not take as a number.
void ResultNotANumber(sqlite3_context* context, const QString& text) {
    // Limits how much of the user's text the message repeats.
    constexpr qsizetype kShown = 40;
    const CString message =
        u8"Typ neodpovídá: text '" + CString::FromQString(text.left(kShown)) + u8"' není číslo.";
    const std::string utf8 = message.ToUtf8();
    // SQLite copies the message, so the local string may go out of scope.
    sqlite3_result_error(context, utf8.c_str(), static_cast<int>(utf8.size()));
}

/// kavina_arithmetic('+-', a, b, c) is Access's a + b - c, from the left: numbers add, texts join under
/// "+", a number of days moves a date, and two dates differ by a number of days.
void Arithmetic(sqlite3_context* context, Values values) {
    const QString operators = TextOf(values[0]);
    // The arguments are the operators, the first operand and one more for each operator: "+-"
    // needs four.
    if (values.size() != static_cast<std::size_t>(operators.size()) + 2) {
        ResultError(context, u8"Funkce kavina_arithmetic má jiný počet argumentů.");
        return;
    }
    std::optional<Operand> result = Operand::Of(values[1]);
    for (qsizetype index = 0; result && index < operators.size(); ++index) {
        const std::optional<Operand> next = Operand::Of(values[index + 2]);
        if (!next) {
            // A blob among the operands stops the loop, and the empty result becomes the error
            // after it. NULL does not get here, because the wrapper has already answered it.
            result.reset();
            break;
        }
        const bool adding = operators[index] == u'+';
        using Kind = Operand::Kind;
        // Two texts join even when they look like numbers: '1' + '2' is "12". Under "-" they go on
        // to be read as numbers.
        if (adding && result->kind == Kind::Text && next->kind == Kind::Text) {
            result->text += next->text;
            continue;
        }
        // Integers stay integers as long as the result fits. On overflow the code goes on below
        // and computes in doubles: 9223372036854775807 + 1 becomes a Real of about 9.22e18.
        if (result->kind == Kind::Integer && next->kind == Kind::Integer) {
            std::int64_t sum = 0;
            if (!(adding ? __builtin_add_overflow(result->integer, next->integer, &sum)
                         : __builtin_sub_overflow(result->integer, next->integer, &sum))) {
                result->integer = sum;
                continue;
            }
        }
        const std::optional<double> left = result->Number();
        const std::optional<double> right = next->Number();
        if (!left || !right) {
            ResultNotANumber(context, !left ? result->text : next->text);
            return;
        }
        // One date and one number give a date: 31 January 2025 + 1 is 1 February. Two dates
        // subtracted give a plain number, here 1 for the way back. Two dates added stay a date.
        const int dates = (result->kind == Kind::Date ? 1 : 0) + (next->kind == Kind::Date ? 1 : 0);
        const bool date = dates == 1 || (dates == 2 && adding);
        *result = Operand{date ? Kind::Date : Kind::Real, 0, adding ? *left + *right : *left - *right};
    }
    if (!result) {
        ResultError(context, u8"Operátory + a - neberou binární data.");
        return;
    }
    switch (result->kind) {
    case Operand::Kind::Integer: sqlite3_result_int64(context, result->integer); break;
    case Operand::Kind::Real: sqlite3_result_double(context, result->real); break;
    case Operand::Kind::Text: ResultText(context, result->text); break;
    case Operand::Kind::Date: {
        // The days go back to the ISO text that the mirror uses. A count that is no valid date
        // gives NULL.
        const std::optional<CString> text = FormatIsoDate(COleDateTime(result->real));
        if (text)
            ResultText(context, *text);
        else
            sqlite3_result_null(context);
    }
    }
}

/// CDbl, and the number that CLng and CCur round: a text in the Czech form, a date as its days.
void ToNumber(sqlite3_context* context, Values values) {
    const std::optional<Operand> value = Operand::Of(values[0]);
    if (!value) {
        ResultError(context, u8"Binární data nejsou číslo.");
        return;
    }
    // Returned as it is, because a double cannot hold every integer beyond 2^53.
    if (value->kind == Operand::Kind::Integer) {
        sqlite3_result_int64(context, value->integer);
        return;
    }
    if (const std::optional<double> number = value->Number())
        sqlite3_result_double(context, *number);
    else
        ResultNotANumber(context, value->text);
}

/// Val reads a number from the start of a text, only with a decimal point, past blanks, and "&H" or "&O"
/// as hexadecimal or octal; 0 when there is none.
void ValueOfText(sqlite3_context* context, Values values) {
    if (sqlite3_value_type(values[0]) == SQLITE_INTEGER || sqlite3_value_type(values[0]) == SQLITE_FLOAT) {
        sqlite3_result_value(context, values[0]);
        return;
    }
    QString text = TextOf(values[0]);
    // Blanks go from the whole text and not only from its start, so "12 34" reads as 1234.
    text.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
    if (text.startsWith(u"&H", Qt::CaseInsensitive) || text.startsWith(u"&O", Qt::CaseInsensitive)) {
        const int base = text[1].toUpper() == u'H' ? 16 : 8;
        const auto isDigit = [&](QChar character) {
            const char16_t lower = character.toLower().unicode();
            // A character that is no digit gets the value `base`, which fails the test below. The
            // letters "a" to "f" count as 10 to 15, so they fail by themselves in octal.
            const int value = character.isDigit()              ? character.digitValue()
                              : lower >= u'a' && lower <= u'f' ? lower - u'a' + 10
                                                               : base;
            return value < base;
        };
        // Starts behind "&H" or "&O" and stops at the first character that is not a digit of the
        // base: "&H1Fz" takes "1F" and gives 31.
        qsizetype end = 2;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        bool read = false;
        const qlonglong number = text.mid(2, end - 2).toLongLong(&read, base);
        // 0 when no digit follows the prefix or the number does not fit into 64 bits.
        sqlite3_result_int64(context, read ? number : 0);
        return;
    }
    int length = 0;
    const double number = LeadingDouble(CString::FromQString(text), '.', &length);
    // A length of 0 means that no number was read at the start.
    sqlite3_result_double(context, length > 0 ? number : 0);
}

// Each list of months is indexed by the month less 1. This one has the names as they stand alone,
// for the code "mmmm".
constexpr const char8_t* kMonths[] = {u8"leden",  u8"únor",   u8"březen",   u8"duben",
                                      u8"květen", u8"červen", u8"červenec", u8"srpen",
                                      u8"září",   u8"říjen",  u8"listopad", u8"prosinec"};
/// As a date names the month: "21. ledna 2025".
constexpr const char8_t* kMonthsOf[] = {u8"ledna",  u8"února",  u8"března",    u8"dubna",
                                        u8"května", u8"června", u8"července",  u8"srpna",
                                        u8"září",   u8"října",  u8"listopadu", u8"prosince"};
constexpr const char8_t* kShortMonths[] = {u8"led", u8"úno", u8"bře", u8"dub", u8"kvě", u8"čvn",
                                           u8"čvc", u8"srp", u8"zář", u8"říj", u8"lis", u8"pro"};
/// From Sunday.
constexpr const char8_t* kDays[] = {u8"neděle",  u8"pondělí", u8"úterý", u8"středa",
                                    u8"čtvrtek", u8"pátek",   u8"sobota"};
constexpr const char8_t* kShortDays[] = {u8"ne", u8"po", u8"út", u8"st", u8"čt", u8"pá", u8"so"};

/// As many digits as a double holds.
constexpr int kGeneralDigits = 15;

/// A part of a format that this translation does not write; the message names it.
struct Unsupported {
    // The code to quote in the error. The writers of formats throw this from any depth, and Format
    // catches it.
    CString what;
};

// Pads with zeros but does not cut: Digits(5, 2) is "05" and Digits(12, 1) is "12". So the length
// of a run such as "d" or "dd" can serve directly as the width.
CString Digits(int value, int width) {
    CString digits = IntToText(value);
    while (digits.GetLength() < width)
        digits = '0' + digits;
    return digits;
}

/// Sunday 1 to Saturday 7, and the week of the year that starts on the Sunday before 1 January.
int WeekOfYear(const QDate& date) {
    // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. The year 2025 starts
    // on a Wednesday, 3: Saturday 4 January gives (3 + 3) / 7 + 1 = 1, and Sunday 5 January gives
    // (4 + 3) / 7 + 1 = 2.
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

// Declared ahead because FormatDate and GeneralDate call each other. The patterns that GeneralDate
// passes contain no "c", so the calls end.
CString FormatDate(const QDateTime& date, const CString& pattern);

CString GeneralDate(const QDateTime& date) {
    const bool midnight = date.time() == QTime(0, 0);
    // 30 December 1899 is day 0 of Access's dates, so a value on it with a time is taken as a time
    // alone. At midnight it is written as a date.
    if (date.date() == QDate(1899, 12, 30) && !midnight)
        return FormatDate(date, "h:nn:ss");
    return FormatDate(date, midnight ? "d.m.yyyy" : "d.m.yyyy h:nn:ss");
}

CString LongDate(const QDateTime& date) {
    return IntToText(date.date().day()) + ". " + CString(kMonthsOf[date.date().month() - 1]) + ' ' +
           IntToText(date.date().year());
}

/// Access's date codes, with Czech names and separators.
CString FormatDate(const QDateTime& date, const CString& pattern) {
    CString text;
    // Decides whether "m" means the month or the minutes.
    bool afterHour = false;
    for (int at = 0; at < pattern.GetLength();) {
        const char letter = cp1250::ToLower(pattern[at]);
        // A code is a run of one letter in either case, and the length of the run selects the
        // form.
        int run = 1;
        while (at + run < pattern.GetLength() && cp1250::ToLower(pattern[at + run]) == letter)
            ++run;
        const int day = date.date().day();
        const int month = date.date().month();
        const int weekday = date.date().dayOfWeek() % 7; // Sunday 0
        // "yyy" is "yy" followed by "y", the day of the year: for 21 January 2025, "yy" gives 25,
        // "y" gives 21 and "yyy" gives 2521.
        if (letter == 'y')
            text += run >= 4   ? Digits(date.date().year(), 4)
                    : run == 1 ? IntToText(date.date().dayOfYear())
                               : Digits(date.date().year() % 100, 2) +
                                     (run == 3 ? IntToText(date.date().dayOfYear()) : CString());
        else if (letter == 'm' && !afterHour)
            text += run >= 4   ? CString(kMonths[month - 1])
                    : run == 3 ? CString(kShortMonths[month - 1])
                               : Digits(month, run);
        else if (letter == 'm' || letter == 'n')
            text += Digits(date.time().minute(), std::min(run, 2));
        else if (letter == 'd')
            text += run >= 6   ? LongDate(date)
                    : run == 5 ? FormatDate(date, "d.m.yyyy")
                    : run == 4 ? CString(kDays[weekday])
                    : run == 3 ? CString(kShortDays[weekday])
                               : Digits(day, run);
        else if (letter == 'h')
            text += Digits(date.time().hour(), std::min(run, 2));
        else if (letter == 's')
            text += Digits(date.time().second(), std::min(run, 2));
        else if (letter == 'q')
            text += IntToText((month - 1) / 3 + 1);
        else if (letter == 'w')
            text += run >= 2 ? IntToText(WeekOfYear(date.date())) : IntToText(weekday + 1);
        else if (letter == 'c')
            text += GeneralDate(date);
        else if (letter == 't' && run == 5)
            text += FormatDate(date, "h:nn:ss");
        else if (letter == '/')
            text += '.';
        else if (letter == '\\' && at + 1 < pattern.GetLength()) {
            // The character after "\" is copied as written, and the run of 2 steps over both.
            text += pattern.Mid(at + 1, 1);
            run = 2;
        } else if (letter == '"') {
            const int end = pattern.Find('"', at + 1);
            run = (end < 0 ? pattern.GetLength() : end + 1) - at;
            text += pattern.Mid(at + 1, run - 2);
        } else if (CString(" .,:-").Contains(letter))
            text += pattern.Mid(at, run);
        else {
            // These are looked for first so that the message names the whole code "AM/PM" and not
            // just its first letter.
            for (const char* hours : {"AM/PM", "AMPM", "A/P"}) {
                if (pattern.Mid(at, static_cast<int>(std::strlen(hours))).Upper() == hours)
                    throw Unsupported{hours};
            }
            throw Unsupported{pattern.Mid(at, run)};
        }
        // An hour makes the following "m" minutes until a day or a year comes; separators and
        // seconds do not change that. In "h:mm d.m" the first "m" is the minutes, "d" clears the
        // flag, and the last "m" is the month.
        if (letter == 'h' || letter == 'y' || letter == 'd' || (letter == 'm' && !afterHour))
            afterHour = letter == 'h';
        at += run;
    }
    return text;
}

/// Half away from zero, as Format rounds, at the fifteen digits that a double holds.
double RoundedAway(double value, int places) {
    const double scale = std::pow(10.0, places);
    // Going through fifteen digits removes the binary error before rounding. 1.005 * 100 is
    // 100.49999999999999 as a double; at fifteen digits it reads 100.5, rounds to 101 and gives
    // 1.01.
    const std::optional<double> scaled = ParseDouble(GeneralToText(value * scale, kGeneralDigits, '.'), '.');
    return std::round(scaled.value_or(value * scale)) / scale;
}

/// The literal text of a number format's part: quoted, after "\", or a sign, bracket or blank.
CString NumberLiterals(const CString& part) {
    CString text;
    for (int at = 0; at < part.GetLength(); ++at) {
        const char character = part[at];
        if (character == '\\' && at + 1 < part.GetLength())
            text += part[++at];
        else if (character == '"') {
            // A quote that is not closed runs to the end of the part. Otherwise `at` lands on the
            // closing quote and the loop steps past it.
            const int end = part.Find('"', at + 1);
            const int stop = end < 0 ? part.GetLength() : end;
            text += part.Mid(at + 1, stop - at - 1);
            // Bytes from 0x80 up pass as literals, so a currency sign or an accented letter needs
            // no quotes. A plain letter does, or it is refused by name.
            at = stop;
        } else if (CString(" -+()$:/%").Contains(character) || static_cast<unsigned char>(character) >= 0x80)
            text += character;
        else
            throw Unsupported{CString(character)};
    }
    return text;
}

/// One section of a number format: literals, one run of "0 # , .", and literals.
CString FormatNumberSection(double value, const CString& mask, bool sign) {
    // Looks for the first digit place outside quotes and escapes, so that a "0" in quoted text
    // does not start the number.
    int first = -1;
    for (int at = 0; at < mask.GetLength(); ++at) {
        if (mask[at] == '\\')
            ++at;
        else if (mask[at] == '"') {
            const int end = mask.Find('"', at + 1);
            at = end < 0 ? mask.GetLength() : end;
        } else if (mask[at] == '0' || mask[at] == '#') {
            first = at;
            break;
        }
    }
    // A section without a digit place writes only its text and not the value, as "nic" in quotes
    // does for a zero.
    if (first < 0)
        return NumberLiterals(mask);
    int last = first;
    while (last < mask.GetLength() && CString("0#,.").Contains(mask[last]))
        ++last;
    const CString digits = mask.Mid(first, last - first);
    const int point = digits.Find('.');
    const CString whole = point < 0 ? digits : digits.Left(point);
    const CString fraction = point < 0 ? CString() : digits.Mid(point + 1);
    // A comma groups thousands and has a meaning only before the point.
    if (fraction.Contains(','))
        throw Unsupported{digits};
    const bool percent = mask.Contains('%');
    const int places = fraction.GetLength();
    // The decimals that must be shown are those up to the last "0" of the mask. For "0.0##" there
    // are 3 places and 1 is required, so 1.5 goes from "1.500" to "1.5" and 2 goes to "2.0".
    const int required = places - (fraction.GetLength() - fraction.TrimmedRight("#").GetLength());

    // The percentage is scaled before rounding, so the places apply to the number that is shown:
    // 0.256 under "0.0%" gives 25.6. The "%" itself is written with the literals. The sign is left
    // for the end.
    const double rounded = RoundedAway(std::abs(value) * (percent ? 100 : 1), places);
    CString text = FixedToText(rounded, places, '.');
    CString integral = text.Left(text.Find('.') < 0 ? text.GetLength() : text.Find('.'));
    CString decimals = text.Find('.') < 0 ? CString() : text.Mid(text.Find('.') + 1);
    while (decimals.GetLength() > required && decimals.Right(1) == "0")
        decimals = decimals.Left(decimals.GetLength() - 1);
    // Each "0" before the point demands a digit: 7 under "000" becomes "007". Without any, a lone
    // zero is dropped, so 0.5 under "#.##" starts with the decimal comma.
    const int zeros = static_cast<int>(std::ranges::count(whole.View(), '0'));
    if (integral == "0" && zeros == 0)
        integral = CString();
    while (integral.GetLength() < zeros)
        integral = '0' + integral;
    if (whole.Contains(',')) {
        constexpr int kGroup = 3;
        // Goes from the right, so an inserted separator does not shift the places still to come:
        // 1234567 is split at 4 and then at 1. It runs after the padding, so added zeros are
        // grouped too.
        for (int at = integral.GetLength() - kGroup; at > 0; at -= kGroup)
            integral.Insert(at, CString(kUserLocale.thousandsSeparator));
    }
    // The decimal point is written only when decimals remain, so 2 under "0.##" is just "2".
    CString number =
        integral + (decimals.IsEmpty() ? CString() : CString(kUserLocale.decimalPoint) + decimals);
    // No minus for a value that rounds to zero: -0.001 under "0.00" is "0,00". The caller passes
    // `sign` as false for a section that shows the sign in its own way, such as brackets.
    const bool negative = sign && value < 0 && rounded != 0;
    return NumberLiterals(mask.Left(first)) + (negative ? "-" : "") + number + NumberLiterals(mask.Mid(last));
}

/// Up to four sections: positive, negative, zero, and Null (which Format never gets here).
CString FormatNumber(double value, const CString& pattern) {
    // Splits at ";" outside quotes and escapes, so a semicolon in quoted text stays part of its
    // section.
    std::vector<CString> sections;
    int start = 0;
    for (int at = 0; at <= pattern.GetLength(); ++at) {
        if (at < pattern.GetLength() && pattern[at] == '"') {
            const int end = pattern.Find('"', at + 1);
            at = end < 0 ? pattern.GetLength() - 1 : end;
        } else if (at < pattern.GetLength() && pattern[at] == '\\')
            ++at;
        else if (at == pattern.GetLength() || pattern[at] == ';') {
            sections.push_back(pattern.Mid(start, at - start));
            start = at + 1;
        }
    }
    constexpr std::size_t kNegative = 1;
    constexpr std::size_t kZero = 2;
    // -5 under "0.00;(0.00)" uses the second section and gives "(5,00)". An empty section falls
    // back to the first, which adds the minus itself.
    if (value < 0 && sections.size() > kNegative && !sections[kNegative].IsEmpty())
        return FormatNumberSection(value, sections[kNegative], false);
    if (value == 0 && sections.size() > kZero && !sections[kZero].IsEmpty())
        return FormatNumberSection(value, sections[kZero], false);
    return FormatNumberSection(value, sections.front(), true);
}

std::optional<CString> NamedFormat(const QDateTime* date, std::optional<double> number,
                                   const CString& named) {
    // Any number but 0 is the positive word, so Access's True, -1, is "Ano".
    const auto truth = [&](const char8_t* yes, const char8_t* no) -> std::optional<CString> {
        if (!number)
            return std::nullopt;
        return CString(*number != 0 ? yes : no);
    };
    if (named == "GENERAL DATE")
        return date ? GeneralDate(*date) : std::optional<CString>();
    if (named == "LONG DATE")
        return date ? LongDate(*date) : std::optional<CString>();
    // The month comes from the short Czech names: 21 January 2025 is "21-led-25".
    if (named == "MEDIUM DATE")
        return date ? FormatDate(*date, "dd-mmm-yy") : std::optional<CString>();
    if (named == "SHORT DATE")
        return date ? FormatDate(*date, "d.m.yyyy") : std::optional<CString>();
    if (named == "LONG TIME")
        return date ? FormatDate(*date, "h:nn:ss") : std::optional<CString>();
    if (named == "MEDIUM TIME")
        return date ? FormatDate(*date, "hh:nn") + (date->time().hour() < 12 ? " dop." : " odp.")
                    : std::optional<CString>();
    if (named == "SHORT TIME")
        return date ? FormatDate(*date, "hh:nn") : std::optional<CString>();
    if (named == "GENERAL NUMBER")
        return number ? GeneralToText(*number, kGeneralDigits, kUserLocale.decimalPoint)
                      : std::optional<CString>();
    // "Kč" must be in quotes, because the number mask refuses a bare "K".
    if (named == "CURRENCY")
        return number ? FormatNumber(*number, u8"#,##0.00 \"Kč\"") : std::optional<CString>();
    if (named == "EURO")
        return number ? FormatNumber(*number, u8"#,##0.00 \"€\"") : std::optional<CString>();
    if (named == "FIXED")
        return number ? FormatNumber(*number, "0.00") : std::optional<CString>();
    if (named == "STANDARD")
        return number ? FormatNumber(*number, "#,##0.00") : std::optional<CString>();
    if (named == "PERCENT")
        return number ? FormatNumber(*number, "0.00%") : std::optional<CString>();
    if (named == "SCIENTIFIC") {
        if (!number)
            return std::nullopt;
        CString text = ScientificToText(*number, 2, kUserLocale.decimalPoint);
        // The text is cut at "e" into the mantissa, the sign and the exponent, and the exponent is
        // padded to two digits: 12345 becomes "1,23E+04".
        const int e = text.Find('e');
        CString exponent = text.Mid(e + 2);
        while (exponent.GetLength() < 2)
            exponent = '0' + exponent;
        return text.Left(e) + 'E' + text.Mid(e + 1, 1) + exponent;
    }
    if (named == "YES/NO")
        return truth(u8"Ano", u8"Ne");
    if (named == "TRUE/FALSE")
        return truth(u8"Pravda", u8"Nepravda");
    if (named == "ON/OFF")
        return truth(u8"Zapnuto", u8"Vypnuto");
    return std::nullopt;
}

bool IsNamedFormat(const CString& named) {
    // Must agree with the names that NamedFormat tests, in capitals. A name listed only here would
    // be refused, and one listed only there would be read as a pattern of codes.
    static constexpr std::string_view kNames[] = {
        "GENERAL DATE", "LONG DATE",      "MEDIUM DATE", "SHORT DATE", "LONG TIME", "MEDIUM TIME",
        "SHORT TIME",   "GENERAL NUMBER", "CURRENCY",    "EURO",       "FIXED",     "STANDARD",
        "PERCENT",      "SCIENTIFIC",     "YES/NO",      "TRUE/FALSE", "ON/OFF"};
    return std::ranges::find(kNames, named.View()) != std::end(kNames);
}

// Decides whether a pattern is for a date or a number. Quoted and escaped letters do not count, so
// 0 "dny" is a number format although "d" is a date code.
bool HasDateCodes(const CString& pattern) {
    for (int at = 0; at < pattern.GetLength(); ++at) {
        if (pattern[at] == '\\')
            ++at;
        else if (pattern[at] == '"') {
            const int end = pattern.Find('"', at + 1);
            at = end < 0 ? pattern.GetLength() : end;
        } else if (CString("dmyhnsqwct").Contains(cp1250::ToLower(pattern[at])))
            return true;
    }
    return false;
}

void ResultUnsupportedFormat(sqlite3_context* context, const CString& part, const char8_t* what) {
    const CString message =
        u8"Funkce Format nezná v dotazu pro databázi Microsoft Access " + CString(what) + " '" + part + "'.";
    const std::string utf8 = message.ToUtf8();
    sqlite3_result_error(context, utf8.c_str(), static_cast<int>(utf8.size()));
}

/// The text of Format, or nothing for a format that does not fit the value.
std::optional<CString> Formatted(sqlite3_value* value, const CString& pattern) {
    const CString named = pattern.Upper();
    std::optional<QDateTime> date = DateOf(value);
    // A text that is a date no longer counts as a text below. `number` may be empty only for a
    // real text; a date gives its days.
    const bool text = !date && sqlite3_value_type(value) == SQLITE_TEXT;
    std::optional<double> number;
    if (date)
        number = ParseIsoDate(TextOf(value).toStdString())->GetDays();
    else if (text)
        number = CzechNumber(TextOf(value));
    else
        number = sqlite3_value_double(value);
    if (pattern.IsEmpty()) {
        if (date)
            return GeneralDate(*date);
        return text ? CString::FromQString(TextOf(value))
                    : GeneralToText(*number, kGeneralDigits, kUserLocale.decimalPoint);
    }
    // A text that reads as a number is formatted as one; this branch takes the rest. ">" and "<"
    // alone change the case, other text codes are refused, and under any other pattern the text
    // stays as written.
    if (text && !number) {
        const QString written = TextOf(value);
        if (pattern == ">" || pattern == "<")
            return CString::FromQString(pattern == ">" ? written.toUpper() : written.toLower());
        if (pattern.FindOneOf("@&<>!") >= 0)
            return std::nullopt;
        return CString::FromQString(written);
    }
    const bool isNamed = IsNamedFormat(named);
    // A number under a date format is taken as days since 30 December 1899: 45678 with "d.m.yyyy"
    // gives 21.1.2025. A number outside the range of dates leaves `date` empty, and the format is
    // then refused.
    if (!date && (isNamed ? named.Contains("DATE") || named.Contains("TIME") : HasDateCodes(pattern))) {
        if (const std::optional<DateTimeParts> parts = COleDateTime(*number).GetParts())
            date = QDateTime(QDate(parts->year, parts->month, parts->day),
                             QTime(parts->hour, parts->minute, parts->second));
    }
    if (isNamed)
        return NamedFormat(date ? &*date : nullptr, number, named);
    // Text placeholders, fill characters and bracketed codes are refused here, before the pattern
    // can be taken for a date or a number format.
    if (pattern.FindOneOf("@&<>!*[") >= 0)
        return std::nullopt;
    // Sections are not written for dates, so a ";" refuses the format.
    if (HasDateCodes(pattern))
        return date && !pattern.Contains(';') ? std::optional(FormatDate(*date, pattern)) : std::nullopt;
    // A date under a number mask is written as its days: 21 January 2025 with "0" gives 45678.
    return FormatNumber(*number, pattern);
}

/// Format(value, pattern) of a date, a number or a text, in the Czech form. What it cannot write it
/// refuses by name rather than guess.
void Format(sqlite3_context* context, Values values) {
    const CString pattern = CString::FromQString(TextOf(values[1]));
    try {
        if (const std::optional<CString> text = Formatted(values[0], pattern))
            ResultText(context, *text);
        else
            ResultUnsupportedFormat(context, pattern, u8"pro tuto hodnotu formát");
    } catch (const Unsupported& part) {
        // Caught here because the caller is SQLite's C code, which an exception must not cross.
        // The message quotes only the code that could not be written, while the branch above
        // quotes the whole pattern.
        ResultUnsupportedFormat(context, part.what, u8"část formátu");
    }
}

/// A value as Access writes it in text on a Czech system: 1,5. A text, and so a date, stays as it is.
CString TextOfValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return IntToText(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        // Fifteen digits hide the binary remainder: the sum of 0.1 and 0.2 is written as "0,3".
        return GeneralToText(sqlite3_value_double(value), kGeneralDigits, kUserLocale.decimalPoint);
    // Reached only from Concatenate, where a NULL among other values adds nothing: 'a' & NULL is
    // "a".
    case SQLITE_NULL: return {};
    default: return CString::FromQString(TextOf(value));
    }
}

void ToText(sqlite3_context* context, Values values) {
    ResultText(context, TextOfValue(values[0]));
}

/// `&`: the texts of the values joined; Null only when all are Null.
void Concatenate(sqlite3_context* context, int count, sqlite3_value** values) {
    const Values arguments(values, static_cast<std::size_t>(count));
    // A call without arguments also passes this test and gives NULL.
    if (std::ranges::all_of(arguments,
                            [](sqlite3_value* value) { return sqlite3_value_type(value) == SQLITE_NULL; })) {
        sqlite3_result_null(context);
        return;
    }
    CString text;
    for (sqlite3_value* value : arguments)
        text += TextOfValue(value);
    ResultText(context, text);
}

// The function is a template argument, so each use gives a separate plain function with the
// signature that SQLite expects, and no user data has to carry the target.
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
    // The exact number of arguments, or -1 for any number.
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite refuses a call with another number of arguments than the one stated here, so a function
// with a fixed count reads its values without checking. Change the count and the function's body
// together.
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
    {"kavina_concat", -1, Concatenate},
    {"kavina_arithmetic", -1, NullForNull<Arithmetic>},
    {"kavina_number", 1, NullForNull<ToNumber>},
    {"kavina_val", 1, NullForNull<ValueOfText>},
};

} // namespace

// Call it on a connection before preparing statements that use these functions.
// SQLITE_DETERMINISTIC promises that equal arguments give equal results, which lets SQLite reuse a
// result within a statement; a function that reads the clock or other changing state must not be
// registered through this loop.
void AddAccessFunctions(sqlite3* database) {
    for (const Registration& function : kFunctions)
        sqlite3_create_function_v2(database, function.name, function.arguments,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function.function, nullptr,
                                   nullptr, nullptr);
}

} // namespace kavina
