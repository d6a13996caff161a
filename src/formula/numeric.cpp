/*
 * Does the arithmetic of formulas on variants, in doubles or, with `useDecimal`, in CsDecimal.
 * ComputeNumeric turns both operands into doubles, computes, and brings the result back to the
 * type of the left operand through InTypeOf; only rounding in binary returns directly. Division by
 * zero yields the dividend in both modes. An invalid decimal or an impossible type change throws
 * CsRangeException, which the operator nodes catch.
 */
#include "formula/numeric.h"

#include "platform/values/narrow.h"
#include "toolkit/numbers/rounding.h"
#include "toolkit/variants.h"

namespace kavina {
namespace {

using Op = FormulaOperator;

// CsDecimal marks a failed operation in the value itself, so each result passes here before it is
// used further.
CsDecimal Checked(const CsDecimal& value) {
    if (!value.IsValid())
        throw CsRangeException();
    return value;
}

CsDecimal ToDecimal(double value) {
    return Checked(CsDecimal(value));
}

// Under the default floating-point rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}

/// The result in the type of `model`. An integer that has outgrown 32 bits goes on as a real.
COleVariant InTypeOf(const COleVariant& model, double result) {
    const bool whole = IsVariantInteger(model);
    COleVariant value = whole ? WholeNumber(result) : COleVariant(result);
    // For an integer model, 7 comes back as an integer, while 3000000000 stays real and skips the
    // conversion below, which would try to force it back.
    if (value.GetType() == model.GetType() || (whole && IsVariantReal(value)))
        return value;
    if (!value.ChangeType(model.GetType()))
        throw CsRangeException();
    return value;
}

double ComputeDecimal(Op op, double left, double right) {
    const CsDecimal a = ToDecimal(left);
    const CsDecimal b = ToDecimal(right);
    switch (op) {
    case Op::Add: return Checked(a + b).ToDouble();
    case Op::Subtract: return Checked(a - b).ToDouble();
    case Op::Multiply: return Checked(a * b).ToDouble();
    case Op::Divide: return b.IsZero() ? a.ToDouble() : Checked(a / b).ToDouble();
    default: return Checked(a % b).ToDouble();
    }
}

double ComputeBinary(Op op, double left, double right) {
    // Replacing a zero divisor by 1 makes 5 / 0 yield 5.
    const double divisor = right == 0 ? 1 : right;
    switch (op) {
    case Op::Add: return left + right;
    case Op::Subtract: return left - right;
    case Op::Multiply: return left * right;
    case Op::Divide: return left / divisor;
    default:
        // In binary, 0,3 would not be a multiple of 0,1.
        return ComputeDecimal(Op::Mod, left, divisor);
    }
}

double RoundDecimal(double value, double places) {
    const double wholePlaces = RoundHalfToEven(places);
    // The range is tested before the cast, since casting a double that does not fit an int is
    // undefined. The limit is symmetric, so the negation cannot overflow either. A count outside
    // it rounds to 0 places; 2 places are passed on as -2.
    const bool fits = std::abs(wholePlaces) <= std::numeric_limits<std::int32_t>::max();
    return Checked(ToDecimal(value).Round(fits ? -static_cast<int>(wholePlaces) : 0)).ToDouble();
}

} // namespace

bool IsVariantNumber(const COleVariant& value) {
    return IsVariantInteger(value) || IsVariantReal(value);
}

// 5.0 becomes the integer 5. 2.5 differs from its truncated value and stays real, as does anything
// beyond 32 bits.
COleVariant WholeNumber(double value) {
    const auto integer = TruncateToInt<std::int32_t>(value);
    return integer == value ? COleVariant(integer) : COleVariant(value);
}

COleVariant ComputeNumeric(Op op, const COleVariant& left, const COleVariant& right, bool useDecimal) {
    // A double holds every 32-bit integer exactly, so one set of operations serves both.
    const bool whole = IsVariantInteger(left);
    const double a = VariantToDouble(left);
    // An integer on the left makes the whole operation one of integers: 7 + 2.5 is computed as 7 +
    // 2 and gives 9, whereas 7.0 + 2.5 gives 9.5.
    const double b = whole ? RoundHalfToEven(VariantToDouble(right)) : VariantToDouble(right);

    if (useDecimal) {
        const double result = op == Op::Round ? RoundDecimal(a, b) : ComputeDecimal(op, a, b);
        // Integer results are rounded here but truncated in binary below, so 11 / 4 = 2.75 gives 3
        // with decimals and 2 without.
        return InTypeOf(left, whole ? RoundHalfToEven(result) : result);
    }
    // Rounding must be taken out first, because ComputeBinary would treat it as Mod in its default
    // case.
    if (op == Op::Round)
        return RoundHalfAwayFromZero(a, TruncateToInt(b));
    const double result = ComputeBinary(op, a, b);
    return InTypeOf(left, whole ? std::trunc(result) : result);
}

// The ordering is partial because a NaN compares as unordered in binary. With decimals, a number
// that CsDecimal cannot hold throws instead.
std::partial_ordering CompareNumbers(const COleVariant& left, const COleVariant& right, bool useDecimal) {
    const double a = VariantToDouble(left);
    const double b = VariantToDouble(right);
    if (useDecimal)
        return ToDecimal(a) <=> ToDecimal(b);
    return a <=> b;
}

// Negating the integer -2147483648 gives 2147483648, which no longer fits 32 bits and goes on as a
// real.
COleVariant NegateNumber(const COleVariant& number) {
    // Subtracting, unlike negating, makes no negative zero.
    return InTypeOf(number, 0 - VariantToDouble(number));
}

} // namespace kavina
