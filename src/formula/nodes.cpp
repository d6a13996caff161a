/*
 * Evaluates the nodes of a compiled formula and binds its references to document items. Operators
 * get their operands' values through the evaluator and pass them to the matching Apply function
 * with the evaluator's context. An aggregate must be bound before it is evaluated, because Bind
 * hands out the id under which the evaluator is asked for its value.
 */
#include "formula/nodes.h"

#include "formula/evaluator.h"
#include "formula/functions.h"
#include "platform/values/narrow.h"
#include "platform/values/text_watch.h"
#include "toolkit/error_processor.h"
#include "toolkit/variants.h"

#include <atomic>

namespace kavina {
namespace {

/// A number that does not fit its type is reported, and the formula goes on with the fallback.
template <typename Compute>
COleVariant ComputeOr(const COleVariant& fallback, Compute compute) {
    // Operands are evaluated before this call, so only the node's own operation is covered.
    // Exceptions other than CsRangeException pass through.
    try {
        return compute();
    } catch (const CsRangeException& error) {
        GetErrorProcessor()->MessageByText(error.GetErrorMessage());
        return fallback;
    }
}

// Ids start at 1 and are shared by all formulas, which leaves 0 for an aggregate not yet bound.
// The atomic counter gives concurrent callers different ids.
int NewAggregateId() {
    static std::atomic<int> lastId;
    return ++lastId;
}

} // namespace

COleVariant CeComposite::EvaluateOperand(CsFormulaEvaluator& evaluator, std::size_t index) const {
    return evaluator.EvaluateExpression(*m_operands[index]);
}

COleVariant CeConst::Evaluate(CsFormulaEvaluator&) const {
    // The note is repeated at each evaluation, so whichever watch is active then learns of it.
    if (m_unkept != 0)
        CsUnkeptTextWatch::Note(m_unkept);
    return m_value;
}

COleVariant CeUnary::Evaluate(CsFormulaEvaluator& evaluator) const {
    const COleVariant operand = EvaluateOperand(evaluator, 0);
    return ComputeOr(operand, [&] { return ApplyUnary(GetOperator(), operand, evaluator.GetContext()); });
}

COleVariant CeBinary::Evaluate(CsFormulaEvaluator& evaluator) const {
    const COleVariant left = EvaluateOperand(evaluator, 0);
    const COleVariant right = EvaluateOperand(evaluator, 1);
    // If the result is out of range, the left operand stands in for it: a sum that fails yields
    // its first term.
    return ComputeOr(left, [&] { return ApplyBinary(GetOperator(), left, right, evaluator.GetContext()); });
}

COleVariant CeFce3Params::Evaluate(CsFormulaEvaluator& evaluator) const {
    const COleVariant first = EvaluateOperand(evaluator, 0);
    const COleVariant second = EvaluateOperand(evaluator, 1);
    const COleVariant third = EvaluateOperand(evaluator, 2);
    // Here a range error yields null instead of one of the operands.
    return ComputeOr(COleVariant::Null(), [&] {
        return ApplyTernary(GetOperator(), first, second, third, evaluator.GetContext());
    });
}

COleVariant CeIf::Evaluate(CsFormulaEvaluator& evaluator) const {
    return EvaluateOperand(evaluator, VariantToBool(EvaluateOperand(evaluator, 0)) ? 1 : 2);
}

COleVariant CePol::Evaluate(CsFormulaEvaluator& evaluator) const {
    if (m_aggregate != FormulaOperator::Field)
        return evaluator.EvaluateAggregate(m_aggregateId);
    return evaluator.EvaluateItem(ResolveItem(evaluator.GetContext()));
}

void CePol::Bind(IFormulaContext& context, ClVzorSum& aggregates) {
    // The name takes the key's spelling before the aggregate is listed, so the list carries the
    // key too. A name that resolves to no key stays as written.
    if (const CString* key = context.FindPromKey(ResolveItem(context)))
        m_name = *key;
    if (m_aggregate != FormulaOperator::Field) {
        m_aggregateId = NewAggregateId();
        aggregates.push_back({m_aggregate, m_name, m_aggregateId});
    }
}

// The remembered index is trusted only while the context still has this name under it. Another
// context, or a changed item list, therefore leads to a new look-up by name. Since the comparison
// is exact, the rewriting in Bind is what lets later calls skip that look-up.
int CePol::ResolveItem(IFormulaContext& context) const {
    const CString* key = context.FindPromKey(m_lastItem);
    if (!key || *key != m_name)
        m_lastItem = context.GetPromIndex(m_name);
    return m_lastItem;
}

} // namespace kavina
