/*
 * Computes the operators and functions of formulas on values that are already evaluated.
 * ApplyUnary, ApplyBinary and ApplyTernary are the entry points for one, two and three operands;
 * they look at the kinds of the values first and then pick the helper for numbers, texts or dates.
 * The order of those checks decides what mixed kinds give, and a combination that nothing handles
 * ends as NULL or as the left value. Helpers that make long texts check the length and report it
 * to the context.
 */
#include "formula/functions.h"

#include "formula/amount_words.h"
#include "formula/dual_currency.h"
#include "formula/numeric.h"
#include "platform/values/locale.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"
#include "toolkit/dates.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"
#include "toolkit/variants.h"

#include <algorithm>

namespace kavina {
namespace {

using Op = FormulaOperator;

// Dates are floating-point days, so differences carry rounding errors; anything below half a
// second is taken for such an error.
constexpr double kHalfSecondInDays = 0.5 / (24 * 60 * 60);
constexpr int kFirstYear = 1900;
constexpr int kAccountPrefixDigits = 6;
constexpr int kAccountNumberDigits = 10;

/// Throws when a text of this length would be too long.
void CheckTextLength(std::int64_t length) {
    // Thrown without a name, as the formula is not known here; EvaluateFormula catches it and
    // throws it again with the name.
    if (length > kMostFormulaTextLength)
        throw CsFormulaTextTooLong();
}

CString Joined(const CString& left, const CString& right, const IFormulaContext& context) {
    // Added in 64 bits, since the sum of two int lengths could overflow, and checked before the
    // joined text takes any memory.
    const std::int64_t length = std::int64_t{left.GetLength()} + right.GetLength();
    CheckTextLength(length);
    context.CountText(length);
    return left + right;
}

// A formula writes a real with the decimal point of the user's locale.
CString TextOf(const COleVariant& value) {
    return VariantToString(value, kUserLocale.decimalPoint);
}

int Truncated(const COleVariant& number) {
    return TruncateToInt(VariantToDouble(number));
}

// A negative position or length becomes 0.
int PositionOf(const COleVariant& number) {
    return std::max(Truncated(number), 0);
}

/// Nothing for a value that is no date, or a date outside the calendar.
std::optional<COleDateTime> ValidDate(const COleVariant& value) {
    const auto date = IsVariantDate(value) ? value.ToDate() : std::nullopt;
    return date && date->GetParts() ? date : std::nullopt;
}

COleVariant ShiftDate(const COleVariant& date, double days) {
    const auto valid = ValidDate(date);
    return valid ? *valid + COleDateTimeSpan(days) : date;
}

// Positive when `to` is the later date, and empty unless both are valid dates.
std::optional<double> DaysFromTo(const COleVariant& from, const COleVariant& to) {
    const auto first = ValidDate(from);
    const auto last = ValidDate(to);
    if (!first || !last)
        return std::nullopt;
    return (*last - *first).GetTotalDays();
}

// Handles integer + date, date + integer, date - integer and date - date; anything else gives the
// left value.
COleVariant ComputeWithDate(Op op, const COleVariant& left, const COleVariant& right) {
    if (op == Op::Add && IsVariantInteger(left) && ValidDate(right))
        return ShiftDate(right, VariantToDouble(left));
    if ((op == Op::Add || op == Op::Subtract) && IsVariantInteger(right))
        return ShiftDate(left, op == Op::Add ? VariantToDouble(right) : -VariantToDouble(right));
    // Half a second is added away from zero before cutting, so that 2.999999 days count as 3 and
    // -2.999999 as -3. Dates 36 hours apart still give 1.
    if (const auto days = DaysFromTo(right, left); days && op == Op::Subtract)
        return TruncateToInt(*days + std::copysign(kHalfSecondInDays, *days));
    return left;
}

// The order of the checks matters. Text on either side comes before dates and empty values, so +
// joins whatever stands beside a text, while the other operators give the left side as text: "abc"
// - 5 is "abc".
COleVariant Compute(Op op, const COleVariant& left, const COleVariant& right,
                    const IFormulaContext& context) {
    if (IsVariantNumber(left) && IsVariantNumber(right))
        return ComputeNumeric(op, left, right, context.UsesDecimalArithmetic());
    if (IsVariantText(left) || IsVariantText(right))
        return op == Op::Add ? Joined(TextOf(left), TextOf(right), context) : TextOf(left);
    // An empty left side counts as zero for + and -, so NULL - 5 is -5, but NULL * 5 stays NULL.
    // An empty right side falls through to the end, where 5 * NULL gives 5.
    if (IsVariantEmpty(left) && IsVariantNumber(right))
        return op == Op::Add ? right : op == Op::Subtract ? NegateNumber(right) : left;
    if (IsVariantDate(left) || IsVariantDate(right))
        return ComputeWithDate(op, left, right);
    return left;
}

// `equal` is passed apart from `order` because dates are equal within a tolerance. With the left
// date 0.2 seconds later, `order` says greater, yet LessOrEqual holds through `equal`.
bool Satisfies(Op op, std::partial_ordering order, bool equal) {
    switch (op) {
    case Op::Less: return std::is_lt(order);
    case Op::Greater: return std::is_gt(order);
    case Op::LessOrEqual: return std::is_lt(order) || equal;
    case Op::GreaterOrEqual: return std::is_gt(order) || equal;
    case Op::Equal: return equal;
    default: return !equal;
    }
}

bool Satisfies(Op op, std::partial_ordering order) {
    return Satisfies(op, order, std::is_eq(order));
}

bool Compare(Op op, const COleVariant& left, const COleVariant& right, const IFormulaContext& context) {
    if (IsVariantText(left) && IsVariantText(right))
        return Satisfies(op, left.GetText() <=> right.GetText());
    // A text on the left turns the right side into text, so the two compare by characters and not
    // by value.
    if (IsVariantText(left))
        return Satisfies(op, left.GetText() <=> TextOf(right));
    if (IsVariantNumber(left) && IsVariantNumber(right))
        return Satisfies(op, CompareNumbers(left, right, context.UsesDecimalArithmetic()));
    // This is left minus right in days, so its sign against zero orders left against right.
    if (const auto days = DaysFromTo(right, left))
        return Satisfies(op, *days <=> 0.0, std::abs(*days) < kHalfSecondInDays);
    // Values that cannot be ordered satisfy only NotEqual, and two NULLs satisfy only Equal.
    const bool bothNull = IsVariantEmpty(left) && IsVariantEmpty(right);
    return (op == Op::Equal && bothNull) || (op == Op::NotEqual && !bothNull);
}

CString PaddedWithZeros(const CString& digits, int length) {
    // Digits that are longer than `length` already stay uncut.
    return CString('0', std::max(length - digits.GetLength(), 0)) + digits;
}

/// A Czech bank account as the sixteen digits of its prefix and number.
CString AccountDigits(const CString& account) {
    // A hyphen ends the prefix; without one, whatever exceeds the last ten digits is the prefix.
    // So "19-123" gives "0000190000000123", and "191234567890" gives "0000191234567890". With no
    // prefix the number alone is padded to sixteen.
    const int hyphen = account.Find('-');
    const int prefixLength = hyphen >= 0 ? hyphen : std::max(account.GetLength() - kAccountNumberDigits, 0);
    CString number = account.Mid(prefixLength);
    number.Remove('-');
    if (prefixLength == 0)
        return PaddedWithZeros(number, kAccountPrefixDigits + kAccountNumberDigits);
    return PaddedWithZeros(account.Left(prefixLength), kAccountPrefixDigits) +
           PaddedWithZeros(number, kAccountNumberDigits);
}

COleVariant ReadNumber(const CString& text) {
    int length = 0;
    const double number = LeadingDouble(text, kUserLocale.decimalPoint, &length);
    // The length tells a text without a leading number, which gives NULL, from one that reads as
    // 0.
    return length > 0 ? number : COleVariant::Null();
}

// An amount that does not fit the currency type throws. Without `places` the settings decide the
// decimals.
COleVariant ConvertCurrency(const COleVariant& number, int rounding, std::optional<int> places,
                            const IFormulaContext& context) {
    const auto amount = number.ToCurrency();
    if (!amount)
        throw CsRangeException();
    const _tagEURO_DUAL& settings = context.GetEuroDual();
    return EuroDualConvert(settings, *amount, rounding, places.value_or(GetEuroDualPlaces(settings)));
}

COleVariant ApplyToNumber(Op op, const COleVariant& value, const IFormulaContext& context) {
    const double number = VariantToDouble(value);
    switch (op) {
    // Negation gets the value itself and not the double made above, so its type is still known to
    // NegateNumber.
    case Op::Negate: return NegateNumber(value);
    case Op::Slovy: return AmountInWords(number);
    case Op::Koruny: return WholeNumber(std::trunc(number));
    case Op::Halere: return AmountHundredthsText(number);
    case Op::Abs: return std::abs(number);
    case Op::EuroDualCastka: return ConvertCurrency(value, 0, std::nullopt, context);
    default: return COleVariant::Null();
    }
}

COleVariant ApplyToText(Op op, const CString& text) {
    switch (op) {
    case Op::Ucet: return AccountDigits(text);
    case Op::Len: return text.GetLength();
    case Op::ToNumber: return ReadNumber(text);
    case Op::ToUpper: return text.Upper();
    case Op::ToLower: return text.Lower();
    case Op::ZrusDiakritiku: return CsText::RemoveDiacritics(text);
    case Op::Trim: return text.Trimmed();
    default: return COleVariant::Null();
    }
}

// A date outside the calendar gives 0 for its parts, which is why the day of the week starts from
// 1 for Monday.
COleVariant ApplyToDate(Op op, const COleVariant& value) {
    const auto date = ValidDate(value);
    switch (op) {
    case Op::DenVTydnu: return date ? GetDayOfWeekFromMonday(*date) + 1 : 0;
    case Op::Day: return date ? date->GetDay() : 0;
    case Op::Month: return date ? date->GetMonth() : 0;
    case Op::Year: return date ? date->GetYear() : 0;
    case Op::EuroDualJeObdobi:
        // No day counts as part of the dual-display period, whatever the settings say.
        return false;
    default: return COleVariant::Null();
    }
}

COleVariant MakeDate(int year, int month, int day) {
    // Only the year is checked here: 1899 gives NULL, while month and day are passed on as they
    // are.
    return year >= kFirstYear ? COleDateTime(year, month, day) : COleVariant::Null();
}

} // namespace

CString DescribeTextTooLong(const CString& formula, bool together) {
    return together
               ? FormatText(u8"Vzorec %s dává s ostatními vzorci texty delší než %d znaků dohromady.",
                            formula, kMostRecordTextLength)
               : FormatText(u8"Vzorec %s dává text delší než %d znaků.", formula, kMostFormulaTextLength);
}

CsFormulaTextTooLong::CsFormulaTextTooLong(const CString& formula, bool together)
    : CsException(DescribeTextTooLong(formula, together)), m_formula(formula), m_together(together) {}

// Not comes first because it takes a value of any kind. Once numbers are dealt with, the functions
// that make sense only for numbers hand any other value back unchanged, while a text function
// applied to a number, such as Len(5), gives NULL.
COleVariant ApplyUnary(Op op, const COleVariant& value, const IFormulaContext& context) {
    if (op == Op::Not)
        return !VariantToBool(value);
    if (IsVariantNumber(value))
        return ApplyToNumber(op, value, context);
    if (op == Op::Negate || op == Op::Koruny || op == Op::Halere || op == Op::Abs)
        return value;
    if (op == Op::Slovy)
        return value.GetText();
    if (IsVariantText(value))
        return ApplyToText(op, value.GetText());
    return IsVariantDate(value) ? ApplyToDate(op, value) : COleVariant::Null();
}

COleVariant ApplyBinary(Op op, const COleVariant& left, const COleVariant& right,
                        const IFormulaContext& context) {
    if (IsComparison(op))
        return Compare(op, left, right, context);
    switch (op) {
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide:
    case Op::Mod: return Compute(op, left, right, context);
    case Op::And: return VariantToBool(left) && VariantToBool(right);
    case Op::Or: return VariantToBool(left) || VariantToBool(right);
    default: break;
    }

    // From here on each function demands its own kinds of operands, and a mismatch falls through
    // to the NULL at the end.
    const bool numbers = IsVariantNumber(left) && IsVariantNumber(right);
    if (op == Op::Round && numbers)
        return ComputeNumeric(op, left, right, context.UsesDecimalArithmetic());
    if (op == Op::EuroDualCastka && numbers)
        return ConvertCurrency(left, Truncated(right), std::nullopt, context);
    // Positions count from zero: Mid("abc", 1) is "bc", and Mid("abc", -3) is the whole text.
    if (op == Op::Mid && IsVariantText(left) && IsVariantNumber(right))
        return left.GetText().Mid(PositionOf(right));
    // Searching for an empty text gives 0 without a search.
    if (op == Op::Find && IsVariantText(left) && IsVariantText(right))
        return right.GetText().IsEmpty() ? 0 : left.GetText().Find(right.GetText());
    return COleVariant::Null();
}

COleVariant ApplyTernary(Op op, const COleVariant& first, const COleVariant& second, const COleVariant& third,
                         const IFormulaContext& context) {
    if (op == Op::Replace && IsVariantText(first) && IsVariantText(second) && IsVariantText(third)) {
        CString text = first.GetText();
        const CString& from = second.GetText();
        const CString& to = third.GetText();
        // Only a longer replacement can pass the bound, so the growth is added up match by match
        // before anything is replaced. Putting "bcd" for "a" in "aXa" takes the length from 3 to 5
        // and then 7. An empty `from` is kept out because the search would never advance.
        if (to.GetLength() > from.GetLength() && !from.IsEmpty()) {
            std::int64_t length = text.GetLength();
            for (int at = text.Find(from); at >= 0; at = text.Find(from, at + from.GetLength()))
                CheckTextLength(length += to.GetLength() - from.GetLength());
        }
        text.Replace(from, to);
        context.CountText(text.GetLength());
        return text;
    }
    // The remaining functions of three operands all need numbers in the second and third place.
    if (!IsVariantNumber(second) || !IsVariantNumber(third))
        return COleVariant::Null();
    if (op == Op::Mid && IsVariantText(first))
        return first.GetText().Mid(PositionOf(second), PositionOf(third));
    if (op == Op::Date && IsVariantNumber(first))
        return MakeDate(Truncated(first), Truncated(second), Truncated(third));
    if (op == Op::EuroDualCastka && IsVariantNumber(first))
        return ConvertCurrency(first, Truncated(second), Truncated(third), context);
    return COleVariant::Null();
}

} // namespace kavina
