#pragma once

#include "formula/context.h"
#include "formula/operator.h"
#include "kavina/error.h"
#include "kavina/variant.h"

/// What the operators and functions of formulas make of their values. A value of the wrong kind never
/// fails: it gives NULL or passes unchanged. A number that does not fit its type throws CsRangeException,
/// and a text longer than kMostFormulaTextLength throws CsFormulaTextTooLong before it is made.
namespace kavina {

/// Characters of the longest text that an operator or function of a formula makes: a text that grows by
/// Replace or by joining, across nested formulas, would otherwise take all memory.
inline constexpr int kMostFormulaTextLength = 64 << 20;
/// Characters of all the texts that operators make for one record of a run, which its objects and lines
/// may hold at once, and of a text or HTML template's output, which is held until its end: forty formulas
/// each within the bound above would otherwise take all memory too.
inline constexpr int kMostRecordTextLength = 256 << 20;

/// "Vzorec F dává text delší než …": the formula's text grew past its bound, or with `together` the texts of
/// its record past theirs.
CString DescribeTextTooLong(const CString& formula, bool together);

class CsFormulaTextTooLong : public CsException {
public:
    /// Of the formula whose evaluation made the text; empty until the evaluator knows it. `together` when
    /// the texts made together passed kMostRecordTextLength, rather than one text its bound.
    explicit CsFormulaTextTooLong(const CString& formula = {}, bool together = false);
    const CString& GetFormula() const { return m_formula; }
    bool IsTogether() const { return m_together; }

private:
    CString m_formula;
    bool m_together;
};

COleVariant ApplyUnary(FormulaOperator op, const COleVariant& value, const IFormulaContext& context);

COleVariant ApplyBinary(FormulaOperator op, const COleVariant& left, const COleVariant& right,
                        const IFormulaContext& context);

COleVariant ApplyTernary(FormulaOperator op, const COleVariant& first, const COleVariant& second,
                         const COleVariant& third, const IFormulaContext& context);

} // namespace kavina
