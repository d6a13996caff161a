#pragma once

#include "formula/expression.h"
#include "kavina/variant.h"

/// The kinds of node. One made without arguments is only there to be read into.
namespace kavina {

/// A node with a fixed number of operands.
class CeComposite : public CeExpr {
public:
    std::span<const ExprPtr> GetOperands() const final { return m_operands; }
    void Serialize(CArchive& archive) final;

protected:
    CeComposite(FormulaOperator op, std::vector<ExprPtr> operands)
        : CeExpr(op), m_operands(std::move(operands)) {}
    explicit CeComposite(std::size_t operandCount) : m_operands(operandCount) {}

    COleVariant EvaluateOperand(CsFormulaEvaluator& evaluator, std::size_t index) const;
    /// `slots` names a child element for each operand.
    void ExchangeOperands(CsBaseXML& xml, const XmlElement& element,
                          std::initializer_list<const char*> slots);

private:
    std::vector<ExprPtr> m_operands;
};

/// A prefix operator, or a function of one argument.
class CeUnary final : public CeComposite {
public:
    static constexpr const char* kElement = "Unary";

    CeUnary() : CeComposite(1) {}
    CeUnary(FormulaOperator op, std::vector<ExprPtr> operands) : CeComposite(op, std::move(operands)) {}

    COleVariant Evaluate(CsFormulaEvaluator& evaluator) const override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;
};

/// An operator, or a function of two arguments. Both operands are always evaluated.
class CeBinary final : public CeComposite {
public:
    static constexpr const char* kElement = "B";

    CeBinary() : CeComposite(2) {}
    CeBinary(FormulaOperator op, std::vector<ExprPtr> operands) : CeComposite(op, std::move(operands)) {}

    COleVariant Evaluate(CsFormulaEvaluator& evaluator) const override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;
};

class CeFce3Params final : public CeComposite {
public:
    static constexpr const char* kElement = "Fce3Params";

    CeFce3Params() : CeComposite(3) {}
    CeFce3Params(FormulaOperator op, std::vector<ExprPtr> operands) : CeComposite(op, std::move(operands)) {}

    COleVariant Evaluate(CsFormulaEvaluator& evaluator) const override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;
};

/// The condition and the two branches, of which only the chosen one is evaluated.
class CeIf final : public CeComposite {
public:
    static constexpr const char* kElement = "eIf";

    CeIf() : CeComposite(3) {}
    explicit CeIf(std::vector<ExprPtr> operands) : CeComposite(FormulaOperator::If, std::move(operands)) {}

    COleVariant Evaluate(CsFormulaEvaluator& evaluator) const override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;
};

/// A 32-bit integer, a double, a text or null.
class CeConst final : public CeExpr {
public:
    static constexpr const char* kElement = "C";

    /// `unkept`: the first character that a text lost on its way into the code page, where the layout was
    /// read or typed, or 0.
    explicit CeConst(COleVariant value = COleVariant::Null(), char32_t unkept = 0)
        : CeExpr(FormulaOperator::Constant), m_value(std::move(value)), m_unkept(unkept) {}

    /// Tells the character that the text lost to a `CsUnkeptTextWatch`, so that a value made from it is
    /// known to be other than the layout holds.
    COleVariant Evaluate(CsFormulaEvaluator&) const override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;

    char32_t GetUnkept() const { return m_unkept; }

private:
    COleVariant m_value;
    char32_t m_unkept;
};

/// A reference to a document item, or an aggregate of one.
class CePol final : public CeExpr {
public:
    static constexpr const char* kElement = "ePol";

    explicit CePol(CString name = {}, FormulaOperator aggregate = FormulaOperator::Field)
        : m_name(std::move(name)), m_aggregate(aggregate) {}

    /// The item's name, as the formula spells it.
    const CString& GetName() const { return m_name; }

    COleVariant Evaluate(CsFormulaEvaluator& evaluator) const override;
    void Bind(IFormulaContext& context, ClVzorSum& aggregates) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;

private:
    int ResolveItem(IFormulaContext& context) const;

    CString m_name;
    FormulaOperator m_aggregate; ///< `Field` for a plain reference.
    int m_aggregateId = 0;
    mutable int m_lastItem = -1; ///< Spares a look-up by name for every record.
};

/// The compiler makes neither of these two, but stored trees may hold them. Their value is 0.
class CeVar final : public CeExpr {
public:
    void Serialize(CArchive& archive) override;
};

class CeCall final : public CeExpr {
public:
    static constexpr const char* kElement = "eCall";

    void Serialize(CArchive& archive) override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at) override;

private:
    ExprPtr m_firstArgument;
};

} // namespace kavina
