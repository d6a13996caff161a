#pragma once

#include "formula/context.h"
#include "formula/expression.h"
#include "kavina/variant.h"

#include <map>

namespace kavina {

class CeExpr;

/// One evaluation of a formula, with the formulas that it refers to. It always ends: what is nested too
/// deep is NULL. A formula met again while it is being evaluated is evaluated again, but from then on
/// operators and functions nest at most `kMaxOperatorNestingInCycle` deep, counted from the outermost.
class CsFormulaEvaluator {
public:
    /// Operators and functions within one another, counted across formulas. A formula that compiles is
    /// never cut short: a sum of a thousand terms nests as deep as its terms.
    static constexpr int kMaxOperatorNesting = kMaxTreeDepth;
    /// The same within a formula that refers back to itself: `<:@f:> + 1` as f is 100.
    static constexpr int kMaxOperatorNestingInCycle = 100;
    /// Formulas that refer to one another.
    static constexpr int kMaxFormulaNesting = 500;
    /// Formulas that each name the next one twice would double the work at every link. So after this many
    /// have been evaluated, each keeps its value for the rest of the evaluation.
    static constexpr int kMaxFreshEvaluations = 10'000;

    /// `aggregates` may be null; every aggregate is then empty.
    CsFormulaEvaluator(IFormulaContext& context, IAggregateSource* aggregates)
        : m_context(context), m_aggregates(aggregates) {}

    IFormulaContext& GetContext() const { return m_context; }

    COleVariant EvaluateFormula(const CiVzorec& formula);
    COleVariant EvaluateExpression(const CeExpr& node);
    COleVariant EvaluateItem(int index);
    COleVariant EvaluateAggregate(int id) const;

private:
    /// The formulas being evaluated are chained through the stack, so that nothing is allocated.
    struct OpenFormula {
        const CiVzorec* formula;
        const OpenFormula* outer;
    };

    /// Whether the formula may be opened, and whether it is open already.
    std::pair<bool, bool> MayOpen(const CiVzorec& formula) const;

    IFormulaContext& m_context;
    IAggregateSource* m_aggregates;
    const OpenFormula* m_innermost = nullptr;
    int m_operatorNesting = 0;
    int m_operatorLimit = kMaxOperatorNesting;
    int m_evaluations = 0;
    std::map<const CiVzorec*, COleVariant> m_keptValues;
};

} // namespace kavina
