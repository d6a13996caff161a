/*
 * Calculates with money held as a 64-bit integer, the amount times kScale, next to a status.
 * Arithmetic settles the statuses of its operands first, then works in a wider type and lets
 * IfItFits turn an overflow into an Invalid amount. Text goes by way of Decimal96, so no binary
 * fraction comes between the digits and the amount.
 */
#include "kavina/currency.h"

#include "kavina/decimal96.h"
#include "platform/values/locale.h"
#include "platform/values/status.h"

#include <cmath>
#include <limits>

namespace kavina {
namespace {

COleCurrency Invalid() {
    return ZeroWithStatus<COleCurrency>(ValueStatus::Invalid);
}

/// `scaled` is wider than an amount, so that it cannot have overflowed.
COleCurrency IfItFits(auto scaled) {
    using Limits = std::numeric_limits<std::int64_t>;
    // A NaN fails both comparisons and an infinity one of them, so FromDouble needs no test of its
    // own for either.
    const bool fits = scaled >= Limits::min() && scaled <= Limits::max();
    return fits ? COleCurrency::FromScaled(static_cast<std::int64_t>(scaled)) : Invalid();
}

COleCurrency Sum(const COleCurrency& a, const COleCurrency& b, int signOfB) {
    if (const ValueStatus status = ResultStatus(a.GetStatus(), b.GetStatus()); status != ValueStatus::Valid)
        return ZeroWithStatus<COleCurrency>(status);
    // Widened before the sign is applied: subtracting the lowest 64-bit amount from zero gives
    // 2^63, one more than fits, and so Invalid instead of an overflow.
    return IfItFits(a.GetScaled() + __int128_t{b.GetScaled()} * signOfB);
}

} // namespace

COleCurrency COleCurrency::FromScaled(std::int64_t scaled) {
    COleCurrency amount;
    amount.m_scaled = scaled;
    return amount;
}

// In the default rounding mode a half goes to the even neighbour: 0.03125 becomes 312.5 and then
// 312.
COleCurrency COleCurrency::FromDouble(double value) {
    // The product is exact in a long double, so it is rounded only once.
    return IfItFits(std::rint(static_cast<long double>(value) * kScale));
}

// Digits beyond kDecimals are rounded half to even. Text that is no number and a number too large
// for 64 bits both end as Invalid.
COleCurrency COleCurrency::ParseCurrency(const CString& text) {
    const auto number = Decimal96::Parse(text.View(), kUserLocale.decimalPoint);
    const auto scaled = number ? number->ToInteger(kDecimals) : std::nullopt;
    return scaled ? FromScaled(*scaled) : Invalid();
}

CString COleCurrency::Format() const {
    return IsValid() ? Decimal96::FromInteger(m_scaled, kDecimals).ToString(kUserLocale.decimalPoint)
                     : CString();
}

std::partial_ordering COleCurrency::operator<=>(const COleCurrency& other) const {
    return OrderByStatus(m_status, other.m_status, m_scaled <=> other.m_scaled);
}

COleCurrency COleCurrency::operator+(const COleCurrency& other) const {
    return Sum(*this, other, 1);
}

COleCurrency COleCurrency::operator-(const COleCurrency& other) const {
    return Sum(*this, other, -1);
}

double CurrencyToDouble(const COleCurrency& amount) {
    return amount.IsValid() ? Decimal96::FromInteger(amount.GetScaled(), COleCurrency::kDecimals).ToDouble()
                            : 0;
}

// Rebuilding the amount from its scaled value leaves the status behind, so a value that FromDouble
// refuses does not come back marked as Invalid.
COleCurrency CurrencyFromDouble(double value) {
    return COleCurrency::FromScaled(COleCurrency::FromDouble(value).GetScaled());
}

} // namespace kavina
