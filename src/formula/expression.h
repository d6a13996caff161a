#pragma once

#include "formula/operator.h"
#include "platform/storage/archive.h"
#include "platform/storage/archive_class.h"
#include "toolkit/xml/attributes.h"

#include <vector>

namespace kavina {

class CeExpr;
class COleVariant;
class CsBaseXML;
class CsFormulaEvaluator;
class IFormulaContext;

using ExprPtr = std::unique_ptr<CeExpr>;

/// The deepest tree that compiles: in an archive the formula itself takes one level more.
inline constexpr int kMaxTreeDepth = CArchive::kMaxDepth - 1;

/// An aggregate that binding found in a formula. The field that shows the formula keeps a running sum
/// under the same id.
struct CiVzorSum {
    FormulaOperator aggregate;
    CString name; ///< The key of the aggregated item.
    int id;       ///< Unique in the process.
};

using ClVzorSum = std::vector<CiVzorSum>;

/// A node of a compiled formula; the kinds are in "formula/nodes.h". A node owns its operands, none of
/// them is null, and no tree is deeper than an archive allows, so trees may be walked recursively.
class CeExpr : public ISerializable {
public:
    explicit CeExpr(FormulaOperator op = FormulaOperator::Field) : m_operator(op) {}

    FormulaOperator GetOperator() const { return m_operator; }
    virtual std::span<const ExprPtr> GetOperands() const { return {}; }

    /// Call it through `CsFormulaEvaluator::EvaluateExpression`, which bounds the nesting.
    virtual COleVariant Evaluate(CsFormulaEvaluator& evaluator) const;

    /// Resolves names and appends the aggregates of this tree.
    virtual void Bind(IFormulaContext& context, ClVzorSum& aggregates);

    void Serialize(CArchive& archive) override;

    /// The XML form is for exchanging trees; layouts hold only the source text.
    virtual void XmlExchange(CsBaseXML& xml, const XmlElement& at);
    /// An empty node for the element's name; null for an unknown one.
    static ExprPtr CreateFromXml(const XmlElement& element);

protected:
    /// A child element that holds one node, and is left out when there is none.
    static void ExchangeSlot(CsBaseXML& xml, const XmlElement& element, const CString& name, ExprPtr& node);

private:
    FormulaOperator m_operator;
    ExprPtr m_next; ///< Chains the arguments of a stored `CeCall`.
};

/// The trees of one formula, one for each expression.
class ClExpr {
public:
    std::size_t GetCount() const { return m_trees.size(); }
    auto begin() const { return m_trees.begin(); }
    auto end() const { return m_trees.end(); }

    void Add(ExprPtr tree) { m_trees.push_back(std::move(tree)); }
    void DeleteAll() { m_trees.clear(); }

    void Serialize(CArchive& archive);
    /// `parent` holds the element "lExpr", in both directions.
    void XmlExchange(CsBaseXML& xml, const XmlElement& parent);

private:
    std::vector<ExprPtr> m_trees;
};

} // namespace kavina
