/*
 * Pairs a Decimal96 number with a ValueStatus, so that a null or failed value travels through
 * calculations instead of stopping them. The compound operators first merge both statuses and
 * calculate only if both are valid; SetResult then stores the outcome, turning an empty optional
 * into Invalid. The rounding methods change the object in place and go through RoundTo, while
 * Format only lays out digits and expects a value that is already rounded.
 */
#include "toolkit/numbers/decimal.h"

#include "platform/storage/archive.h"
#include "platform/values/narrow.h"
#include "platform/values/status.h"

#include <ostream>

namespace kavina {
namespace {

constexpr int kGroupSize = 3;
// Steps of 0.05 in one whole unit.
constexpr int kTwentieths = 20;

} // namespace

CsDecimal::CsDecimal(const COleCurrency& value) : m_status(value.GetStatus()) {
    if (IsValid())
        m_value = Decimal96::FromInteger(value.GetScaled(), COleCurrency::kDecimals);
}

CsDecimal CsDecimal::WithStatus(ValueStatus status) {
    return ZeroWithStatus<CsDecimal>(status);
}

// An empty result becomes Invalid with a default number, and a negative zero is replaced by a
// plain one, so no sign is left on a zero.
void CsDecimal::SetResult(const std::optional<Decimal96>& result) {
    m_value = result && !(result->negative && result->IsZero()) ? *result : Decimal96();
    m_status = result ? ValueStatus::Valid : ValueStatus::Invalid;
}

// Returns false when the merged status is not Valid; this object then already holds that status,
// and the caller must skip the calculation.
bool CsDecimal::MergeStatus(const CsDecimal& other) {
    if (const ValueStatus status = ResultStatus(m_status, other.m_status); status != ValueStatus::Valid)
        *this = WithStatus(status);
    return IsValid();
}

bool CsDecimal::GetAsDouble(double& value) const {
    value = m_value.ToDouble();
    return IsValid();
}

bool CsDecimal::GetAsCurrency(COleCurrency& value) const {
    const auto scaled = m_value.ToInteger(COleCurrency::kDecimals);
    value = COleCurrency::FromScaled(scaled.value_or(0));
    return scaled && IsValid();
}

// Writes 0 when the number does not fit, so only the return value tells a real 0 from a failure.
bool CsDecimal::GetAsLong(std::int32_t& value) const {
    const auto whole = m_value.ToInteger();
    const auto narrow = whole ? TryNarrow<std::int32_t>(*whole) : std::nullopt;
    value = narrow.value_or(0);
    return narrow && IsValid();
}

CsDecimal& CsDecimal::operator+=(const CsDecimal& other) {
    if (MergeStatus(other))
        SetResult(m_value.Plus(other.m_value));
    return *this;
}

CsDecimal& CsDecimal::operator-=(const CsDecimal& other) {
    if (MergeStatus(other))
        SetResult(m_value.Minus(other.m_value));
    return *this;
}

CsDecimal& CsDecimal::operator*=(const CsDecimal& other) {
    if (MergeStatus(other))
        SetResult(m_value.Times(other.m_value));
    return *this;
}

CsDecimal& CsDecimal::operator/=(const CsDecimal& other) {
    if (MergeStatus(other))
        SetResult(m_value.DividedBy(other.m_value));
    return *this;
}

CsDecimal& CsDecimal::operator%=(const CsDecimal& other) {
    const auto rest = MergeStatus(other) ? m_value.Remainder(other.m_value) : std::nullopt;
    return *this = rest.value_or(Decimal96());
}

CsDecimal CsDecimal::operator-() const {
    return IsValid() ? m_value.Negated() : *this;
}

CsDecimal CsDecimal::Abs() const {
    return IsValid() ? m_value.Abs() : *this;
}

CsDecimal CsDecimal::Fix() const {
    return CsDecimal(*this).RoundTowardZero(0);
}

// Precision counts powers of ten, hence the changed sign: -2 keeps two decimals, 0 gives whole
// units and 2 gives hundreds. A precision outside the limits leaves the value as it is.
CsDecimal& CsDecimal::RoundTo(int precision, DecimalRounding mode) {
    if (IsValid() && precision >= -kMaxPrecision && precision <= kMaxPrecision)
        SetResult(m_value.Rounded(-precision, mode));
    return *this;
}

CsDecimal& CsDecimal::Ceil() {
    return RoundTo(0, DecimalRounding::Ceiling);
}

CsDecimal& CsDecimal::Round(int precision) {
    return RoundTo(precision, DecimalRounding::HalfAwayFromZero);
}

CsDecimal& CsDecimal::RoundTowardZero(int precision) {
    return RoundTo(precision, DecimalRounding::TowardZero);
}

CsDecimal& CsDecimal::RoundAwayFromZero(int precision) {
    return RoundTo(precision, DecimalRounding::AwayFromZero);
}

CsDecimal& CsDecimal::RoundToFiveHundredths() {
    // Amounts smaller than 0.05 round away from zero so that they do not vanish: 0.01 becomes
    // 0.05, while 0 stays 0.
    const bool isBelowUnit = m_value.Abs() < Decimal96::FromInteger(5, 2);
    return RoundToFraction(kTwentieths,
                           isBelowUnit ? DecimalRounding::AwayFromZero : DecimalRounding::HalfAwayFromZero);
}

CsDecimal& CsDecimal::Round(int precision, RoundingMode mode) {
    switch (mode) {
    case RoundingMode::TowardZero: return RoundTowardZero(precision);
    case RoundingMode::AwayFromZero: return RoundAwayFromZero(precision);
    // The step is fixed here, so precision has no effect.
    case RoundingMode::FiveHundredths: return RoundToFiveHundredths();
    default: return Round(precision);
    }
}

CsDecimal& CsDecimal::RoundToFraction(int parts, DecimalRounding mode) {
    if (!IsValid())
        return *this;
    // Only the fraction is scaled, so that no value is too large for it.
    const CsDecimal whole = Fix();
    // With 20 parts, 12.37 splits into 12 and 0.37; 0.37 * 20 = 7.4 rounds to 7, and 7 / 20 gives
    // 12.35. Fix cuts toward zero, so the fraction of a negative value keeps its sign.
    return *this = whole + ((*this - whole) * parts).RoundTo(0, mode) / parts;
}

bool CsDecimal::FromString(const CString& text, const CsLocale& locale) {
    SetResult(Decimal96::Parse(text.View(), locale.decimalPoint));
    return IsValid();
}

CString CsDecimal::Format(int precision, const DecimalFormat& format) const {
    // The sign is left out until the end, so that padding and grouping count digits only.
    const CString plain = m_value.Abs().ToString('.');
    const int wholeDigits = plain.Contains('.') ? plain.Find('.') : plain.GetLength();
    CString text = CString(format.pad, format.minIntegerDigits - wholeDigits) + plain.Left(wholeDigits);
    // Runs from right to left, so an insertion does not shift the positions still to come: 1234567
    // gets separators at 4 and then at 1. Stopping at 0 avoids a leading separator. Pad characters
    // are grouped like digits.
    for (int at = text.GetLength() - kGroupSize; format.groupThousands && at > 0; at -= kGroupSize)
        text.Insert(at, CString(kUserLocale.thousandsSeparator));

    CString fraction = plain.Mid(wholeDigits + 1);
    // Only adds zeros and never cuts: with precision -2, "5" becomes "50", but "123" stays whole.
    fraction += CString('0', -precision - fraction.GetLength());
    if (!fraction.IsEmpty())
        text += (format.pointAsDot ? '.' : kUserLocale.decimalPoint) + fraction;
    return IsNegative() ? '-' + text : text;
}

CString CsDecimal::FormatRounded(int precision, int displayPrecision, RoundingMode mode,
                                 const DecimalFormat& format) const {
    // The smaller precision means more decimals, so the display can add zeros but not hide rounded
    // digits: -2 and -4 show 1.24 as 1.2400.
    return CsDecimal(*this).Round(precision, mode).Format(std::min(precision, displayPrecision), format);
}

CArchive& operator<<(CArchive& archive, const CsDecimal& value) {
    archive.WriteDword(value.GetStatus());
    archive.WriteDecimal(value.GetValue());
    return archive;
}

// Must read in the order in which operator<< writes: status, then number.
CArchive& operator>>(CArchive& archive, CsDecimal& value) {
    const std::uint32_t status = archive.ReadDword();
    if (status > static_cast<std::uint32_t>(ValueStatus::Null))
        archive.Fail();
    value = archive.ReadDecimal();
    // Comes after the assignment, which replaces the whole object including its status.
    value.SetStatus(static_cast<ValueStatus>(status));
    return archive;
}

std::ostream& operator<<(std::ostream& stream, const CsDecimal& value) {
    if (!value.IsValid())
        return stream << (value.GetStatus() == ValueStatus::Null ? "null" : "invalid");
    // The invariant locale keeps this text independent of the user's settings.
    return stream << value.ToString(kInvariantLocale);
}

} // namespace kavina
