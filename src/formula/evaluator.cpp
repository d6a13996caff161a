/*
 * Runs compiled formulas, following references from one into another, and bounds the work on the
 * way. EvaluateFormula sends its trees through EvaluateExpression, which hands the evaluator to
 * the node, and EvaluateItem leads back into EvaluateFormula when the item is itself a formula.
 * The chain of open formulas, the nesting count and the kept values are shared across these nested
 * calls.
 */
#include "formula/evaluator.h"

#include "formula/functions.h"
#include "formula/named_formula.h"
#include "platform/values/scope.h"
#include "toolkit/variants.h"

namespace kavina {

COleVariant CsFormulaEvaluator::EvaluateFormula(const CiVzorec& formula) {
    const auto [mayOpen, reopened] = MayOpen(formula);
    if (!mayOpen)
        return COleVariant::Null();
    if (const auto kept = m_keptValues.find(&formula); kept != m_keptValues.end())
        return kept->second;
    const OpenFormula open{&formula, m_innermost};
    const CsScopedValue innermost(m_innermost, &open);
    // A formula opened below a reopened one inherits the lower limit, even if it is new to the
    // chain itself.
    const CsScopedValue limit(m_operatorLimit, reopened ? kMaxOperatorNestingInCycle : m_operatorLimit);
    COleVariant value = 0;
    try {
        for (const ExprPtr& tree : formula.GetTrees())
            value = EvaluateExpression(*tree);
    } catch (const CsFormulaTextTooLong& error) {
        // The innermost formula is the one whose text grew too long.
        if (!error.GetFormula().IsEmpty())
            throw;
        throw CsFormulaTextTooLong(formula.GetName(), error.IsTogether());
    }
    // The 10,001st finished evaluation is the first to be kept. A value that an inner evaluation
    // of the same formula has already stored stays, as emplace does not overwrite.
    if (++m_evaluations > kMaxFreshEvaluations)
        m_keptValues.emplace(&formula, value);
    return value;
}

COleVariant CsFormulaEvaluator::EvaluateExpression(const CeExpr& node) {
    if (node.GetOperands().empty())
        return node.Evaluate(*this);
    if (m_operatorNesting >= m_operatorLimit)
        return COleVariant::Null();
    const CsScopedValue nesting(m_operatorNesting, m_operatorNesting + 1);
    return node.Evaluate(*this);
}

COleVariant CsFormulaEvaluator::EvaluateItem(int index) {
    if (const CiVzorec* formula = m_context.FindPromFormula(index))
        return EvaluateFormula(*formula);
    COleVariant value = m_context.GetPromValue(index, m_aggregates);
    if (value.GetType() == VarType::Decimal)
        value = VariantToDouble(value);
    return value;
}

COleVariant CsFormulaEvaluator::EvaluateAggregate(int id) const {
    COleVariant value;
    if (m_aggregates)
        m_aggregates->GetAggregateValue(id, value);
    return value;
}

std::pair<bool, bool> CsFormulaEvaluator::MayOpen(const CiVzorec& formula) const {
    int nesting = 0;
    bool reopened = false;
    // The walk goes on after a match because it also counts the chain: with 500 formulas open, the
    // next is refused.
    for (const OpenFormula* open = m_innermost; open; open = open->outer, ++nesting)
        reopened = reopened || open->formula == &formula;
    return {nesting < kMaxFormulaNesting, reopened};
}

} // namespace kavina
