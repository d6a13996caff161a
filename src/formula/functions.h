#pragma once

#include "formula/context.h"
#include "formula/operator.h"
#include "kavina/variant.h"

/// What the operators and functions of formulas make of their values. A value of the wrong kind never
/// fails: it gives NULL or passes unchanged. A number that does not fit its type throws CsRangeException.
namespace kavina {

COleVariant ApplyUnary(FormulaOperator op, const COleVariant& value, const IFormulaContext& context);

COleVariant ApplyBinary(FormulaOperator op, const COleVariant& left, const COleVariant& right,
                        const IFormulaContext& context);

COleVariant ApplyTernary(FormulaOperator op, const COleVariant& first, const COleVariant& second,
                         const COleVariant& third, const IFormulaContext& context);

} // namespace kavina
