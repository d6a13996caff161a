/*
 * Holds one value of a changeable type and converts it to the others. m_type tells which member of
 * m_value counts, while text lies apart in m_text. The To methods take a direct way for types
 * close to their result; the rest ends in ToDecimal, the common ground of numbers and text. A
 * conversion that cannot be made gives nothing. ChangeType goes through Convert, which calls these
 * methods and wraps what they give in a new variant.
 */
#include "kavina/variant.h"

#include "platform/values/locale.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <ostream>

namespace kavina {
namespace {

// Fewer digits than an exact round trip needs (17 and 9), so that binary noise stays out of the
// text: 0.1 + 0.2 shows as 0,3.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

/// Whether the type's value is `Value::integer` as it stands. Empty counts as zero.
bool IsWholeNumber(VarType type) {
    using enum VarType;
    // Currency and UI8 are left out: the one is scaled, the other may have its top bit set and
    // would read as negative.
    return type == I4 || type == I2 || type == UI1 || type == Bool || type == Empty || type == I1 ||
           type == UI2 || type == UI4 || type == I8;
}

bool IsBinaryReal(VarType type) {
    return type == VarType::R8 || type == VarType::R4 || type == VarType::Date;
}

template <typename T>
std::optional<T> IfValid(const T& value) {
    return value.IsValid() ? std::optional(value) : std::nullopt;
}

template <typename T>
std::optional<COleVariant> Wrap(const std::optional<T>& value) {
    return value ? std::optional(COleVariant(*value)) : std::nullopt;
}

std::optional<COleVariant> ToIntegerType(const COleVariant& value, VarType type) {
    const auto number = value.ToInt64();
    if (!number)
        return std::nullopt;
    // True has all bits set, in an unsigned type too.
    const COleVariant result = COleVariant::FromInteger(type, *number);
    // The result is read back to see whether bits were cut: 300 as UI1 is 44, so it gives nothing.
    // True, held as -1, would fail this test as 255, hence the exception.
    return value.GetType() == VarType::Bool || result.ToInt64() == number ? std::optional(result)
                                                                          : std::nullopt;
}

std::optional<COleVariant> ToFloatType(const COleVariant& value) {
    const auto number = value.ToDouble();
    // Infinity is refused too; not-a-number passes, because its comparison is false.
    if (!number || std::abs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<COleVariant> Convert(const COleVariant& value, VarType type) {
    switch (type) {
    // Empty and Null accept any value and drop it.
    case VarType::Empty: return COleVariant();
    case VarType::Null: return COleVariant::Null();
    case VarType::R4: return ToFloatType(value);
    case VarType::R8: return Wrap(value.ToDouble());
    case VarType::Currency: return Wrap(value.ToCurrency());
    case VarType::Date: return Wrap(value.ToDate());
    case VarType::Text: return Wrap(value.ToText());
    case VarType::Bool: return Wrap(value.ToBool());
    case VarType::Decimal: return Wrap(value.ToDecimal());
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8: return ToIntegerType(value, type);
    // Pointer lands here: no other type converts to it.
    default: return std::nullopt;
    }
}

} // namespace

// A currency that is not valid becomes Null. Its number is still stored, but operator== does not
// look at it.
COleVariant::COleVariant(const COleCurrency& value)
    : COleVariant(value.IsValid() ? VarType::Currency : VarType::Null, value.GetScaled()) {}

COleVariant::COleVariant(const COleDateTime& value)
    : m_type(value.IsValid() ? VarType::Date : VarType::Null), m_value{.real = value.GetDays()} {}

COleVariant::COleVariant(CString text) : m_type(VarType::Text) {
    // Empty text leaves m_text null; GetText then gives one shared empty string.
    if (!text.IsEmpty())
        m_text = std::make_shared<const CString>(std::move(text));
}

COleVariant COleVariant::FromPointer(const void* pointer) {
    COleVariant value(VarType::Pointer, 0);
    value.m_value.pointer = const_cast<void*>(pointer);
    return value;
}

COleVariant COleVariant::FromInteger(VarType type, std::int64_t value) {
    // Cuts the value to the width of the type without a check: 40000 as I2 becomes -25536. A
    // caller that must not lose bits has to compare afterwards, as ToIntegerType does. A type not
    // listed gives I8.
    switch (type) {
    case VarType::I1: return {type, static_cast<std::int8_t>(value)};
    case VarType::I2: return static_cast<std::int16_t>(value);
    case VarType::I4: return static_cast<std::int32_t>(value);
    case VarType::UI1: return static_cast<std::uint8_t>(value);
    case VarType::UI2: return {type, static_cast<std::uint16_t>(value)};
    case VarType::UI4: return static_cast<std::uint32_t>(value);
    case VarType::UI8: return {type, value};
    default: return {VarType::I8, value};
    }
}

const CString& COleVariant::GetText() const {
    static const CString kNoText;
    return m_text ? *m_text : kNoText;
}

std::optional<bool> COleVariant::ToBool() const {
    if (IsWholeNumber(m_type))
        return m_value.integer != 0;
    // GetText is empty for values without text, so they fall through to the number.
    if (GetText().EqualsNoCase("true"))
        return true;
    if (GetText().EqualsNoCase("false"))
        return false;
    // A text such as "0,5" counts as true.
    const auto number = ToDouble();
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<std::int32_t> COleVariant::ToLong() const {
    const auto number = ToInt64();
    return number ? TryNarrow<std::int32_t>(*number) : std::nullopt;
}

std::optional<std::int64_t> COleVariant::ToInt64() const {
    if (IsWholeNumber(m_type))
        return m_value.integer;
    if (IsBinaryReal(m_type)) {
        // 2^63 is exact as a double and the largest 64-bit integer is not, so the upper bound is
        // exclusive. Not-a-number fails both comparisons. Halves go to the even neighbour in the
        // default rounding mode: 2.5 gives 2.
        constexpr double kLimit = 0x1p63;
        const double whole = std::rint(m_value.real);
        return whole >= -kLimit && whole < kLimit ? std::optional(static_cast<std::int64_t>(whole))
                                                  : std::nullopt;
    }
    const auto number = ToDecimal();
    return number ? number->ToInteger() : std::nullopt;
}

std::optional<double> COleVariant::ToDouble() const {
    if (IsBinaryReal(m_type))
        return m_value.real;
    if (IsWholeNumber(m_type))
        return static_cast<double>(m_value.integer);
    // A text may lie beyond the range of a decimal; one with grouped digits is left to the decimal.
    if (m_type == VarType::Text) {
        // "1e300" is settled here; "1 234,5" fails at the space and goes on.
        if (const auto number = ParseDouble(GetText(), kUserLocale.decimalPoint))
            return number;
    }
    const auto number = ToDecimal();
    return number ? std::optional(number->ToDouble()) : std::nullopt;
}

std::optional<COleCurrency> COleVariant::ToCurrency() const {
    // Already scaled, so it needs no trip through a decimal.
    if (m_type == VarType::Currency)
        return COleCurrency::FromScaled(m_value.integer);
    if (IsBinaryReal(m_type))
        return IfValid(COleCurrency::FromDouble(m_value.real));
    const auto number = ToDecimal();
    const auto scaled = number ? number->ToInteger(COleCurrency::kDecimals) : std::nullopt;
    return scaled ? std::optional(COleCurrency::FromScaled(*scaled)) : std::nullopt;
}

std::optional<COleDateTime> COleVariant::ToDate() const {
    if (m_type == VarType::Date)
        return COleDateTime(m_value.real);
    if (m_type == VarType::Text)
        return IfValid(COleDateTime::ParseDateTime(GetText()));
    const auto days = ToDouble();
    // A number of days for which GetParts gives nothing is no date.
    return days && COleDateTime(*days).GetParts() ? std::optional(COleDateTime(*days)) : std::nullopt;
}

std::optional<Decimal96> COleVariant::ToDecimal() const {
    switch (m_type) {
    case VarType::Decimal: return m_value.decimal;
    case VarType::Currency: return Decimal96::FromInteger(m_value.integer, COleCurrency::kDecimals);
    case VarType::R4: return Decimal96::FromFloat(static_cast<float>(m_value.real));
    case VarType::R8:
    case VarType::Date: return Decimal96::FromDouble(m_value.real);
    case VarType::Text: return Decimal96::Parse(GetText().View(), kUserLocale.decimalPoint);
    // Read as unsigned: with all bits set the value is 18446744073709551615, not -1.
    case VarType::UI8: return Decimal96{static_cast<std::uint64_t>(m_value.integer)};
    case VarType::Null:
    case VarType::Pointer: return std::nullopt;
    // The whole-number types, Bool among them, so ToText writes true as -1.
    default: return Decimal96::FromInteger(m_value.integer);
    }
}

std::optional<CString> COleVariant::ToText() const {
    switch (m_type) {
    case VarType::Empty:
    case VarType::Text: return GetText();
    // Upper turns the exponent of 1e+20 into 1E+20.
    case VarType::R4: return GeneralToText(m_value.real, kFloatDigits, kUserLocale.decimalPoint).Upper();
    case VarType::R8: return GeneralToText(m_value.real, kDoubleDigits, kUserLocale.decimalPoint).Upper();
    case VarType::Date: return COleDateTime(m_value.real).Format();
    default:
        // Null and Pointer have no decimal and so no text.
        const auto number = ToDecimal();
        return number ? std::optional(number->ToString(kUserLocale.decimalPoint)) : std::nullopt;
    }
}

bool COleVariant::ChangeType(VarType type) {
    if (type == m_type)
        return true;
    // Converted apart first, so that a failure leaves this variant as it was.
    auto converted = Convert(*this, type);
    if (converted)
        *this = std::move(*converted);
    return converted.has_value();
}

bool COleVariant::operator==(const COleVariant& other) const {
    // Types are not reconciled: 1 as I4 differs from 1 as R8. To compare by number, bring both to
    // one type with ChangeType first.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case VarType::Null: return true;
    case VarType::Text: return GetText() == other.GetText();
    case VarType::Decimal: return m_value.decimal == other.m_value.decimal;
    case VarType::Pointer: return m_value.pointer == other.m_value.pointer;
    default:
        return IsBinaryReal(m_type) ? m_value.real == other.m_value.real
                                    : m_value.integer == other.m_value.integer;
    }
}

std::ostream& operator<<(std::ostream& stream, const COleVariant& value) {
    // A value without text, such as Null, shows as a dash.
    return stream << "type " << static_cast<int>(value.GetType()) << ": " << value.ToText().value_or("-");
}

} // namespace kavina
