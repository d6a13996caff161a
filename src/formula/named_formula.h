#pragma once

#include "formula/context.h"
#include "formula/expression.h"
#include "platform/values/unkept_text.h"

#include <vector>

namespace kavina {

/// A formula of a layout: a name, the source text and the trees compiled from it. Its item has the key
/// "@" and the name. Changing the text leaves the trees alone until `CompileFormula` runs.
/// Whether the errors of compiling a formula reach the error processor, or are only kept by the formula for
/// whoever lists them later.
enum class CompileErrors { Shown, Kept };

class CiVzorec final : public ISerializable {
public:
    CiVzorec() = default;
    CiVzorec(CString name, CString text) : m_name(std::move(name)), m_text(std::move(text)) {}

    const CString& GetName() const { return m_name; }
    void SetName(CString name) { m_name = std::move(name); }
    const CString& GetText() const { return m_text; }
    /// `unkept` are the characters that the text lost on its way into the code page, where it was read or
    /// typed; the compiler gives each text constant that held one a note of it.
    void SetText(CString text, std::vector<UnkeptCharacter> unkept = {}) {
        m_text = std::move(text);
        m_unkept = std::move(unkept);
    }
    const std::vector<UnkeptCharacter>& GetUnkept() const { return m_unkept; }

    const ClExpr& GetTrees() const { return m_trees; }
    /// The formula has no aggregates until it is bound again.
    void SetTrees(ClExpr trees);

    /// What the last `CompileFormula` found wrong, a line for each error; empty when it compiled.
    const CString& GetCompileErrors() const { return m_compileErrors; }
    void SetCompileErrors(CString errors) { m_compileErrors = std::move(errors); }

    /// Whether a compiled tree refers to the item `name`, plainly or in an aggregate.
    bool RefersTo(const CString& name) const;
    /// The first character that a text constant of the compiled trees lost as the layout was read, or 0.
    char32_t FindUnkeptConstant() const;

    /// What the last `Bind` found, in source order.
    const ClVzorSum& GetAggregates() const { return m_aggregates; }

    /// Resolves the names in the trees and gives every aggregate a new id, so the fields that show the
    /// formula must rebuild their summary fields afterwards.
    void Bind(IFormulaContext& context);

    /// Rewrites every reference in the text to its item's key.
    void NormalizeFieldNames(IFormulaContext& context);

    /// The value of the last expression, or the integer 0 without any. `aggregates` may be null.
    COleVariant Evaluate(IFormulaContext& context, IAggregateSource* aggregates) const;

    /// The archive holds the trees, whereas XML holds only the text and compiles it on reading.
    /// Neither binds; `CaVzorec` does.
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsBaseXML& xml, const XmlElement& at, CompileErrors errors = CompileErrors::Shown);

private:
    CString m_name;
    CString m_text;
    std::vector<UnkeptCharacter> m_unkept;
    ClExpr m_trees;
    ClVzorSum m_aggregates;
    CString m_compileErrors;
};

/// The named formulas of a layout or a component. It owns them, and they never move.
class CaVzorec {
public:
    int GetSize() const { return static_cast<int>(m_formulas.size()); }
    bool IsEmpty() const { return m_formulas.empty(); }
    CiVzorec& operator[](int index) const { return *m_formulas.at(index); }
    auto begin() const { return m_formulas.begin(); }
    auto end() const { return m_formulas.end(); }

    CiVzorec& Add(std::unique_ptr<CiVzorec> formula);
    /// Takes out the first formula of exactly that name; null when there is none.
    std::unique_ptr<CiVzorec> Take(const CString& name);
    /// The formula's former index, or -1 when it is not here.
    int RemoveAndDelete(const CiVzorec* formula);
    /// Deletes `old` and puts the replacement in its place. Null, and nothing kept, when `old` is not here.
    CiVzorec* Replace(const CiVzorec* old, std::unique_ptr<CiVzorec> replacement);
    void DeleteAll() { m_formulas.clear(); }

    /// Reading appends the formulas and binds them to `context`. The archive needs no class table for
    /// them. A damaged tree throws CArchiveException.
    void Serialize(CArchive& archive, IFormulaContext& context);
    /// `parent` holds the element "Vzorce", in both directions.
    void XmlExchange(CsBaseXML& xml, const XmlElement& parent, IFormulaContext& context,
                     CompileErrors errors = CompileErrors::Shown);

private:
    void AddLoaded(std::unique_ptr<CiVzorec> formula, IFormulaContext& context);

    std::vector<std::unique_ptr<CiVzorec>> m_formulas;
};

} // namespace kavina
