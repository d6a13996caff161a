#pragma once

#include "formula/operator.h"
#include "kavina/variant.h"

#include <compare>

/// The arithmetic of formulas. What does not fit its type, or a decimal, throws CsRangeException.
namespace kavina {

/// An integer or a real.
bool IsVariantNumber(const COleVariant& value);

/// A whole number as a 32-bit integer, or as a real when it is too large for one.
COleVariant WholeNumber(double value);

/// Adds, subtracts, multiplies, divides, takes the remainder of or rounds two numbers.
///
/// Layouts rely on two habits. The left operand decides the type, so `5 + 2,5` is 7, and a division by
/// zero gives the dividend.
COleVariant ComputeNumeric(FormulaOperator op, const COleVariant& left, const COleVariant& right,
                           bool useDecimal);

std::partial_ordering CompareNumbers(const COleVariant& left, const COleVariant& right, bool useDecimal);

/// Keeps the number's type.
COleVariant NegateNumber(const COleVariant& number);

} // namespace kavina
