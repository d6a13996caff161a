#include "formula/named_formula.h"

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/field_reference.h"
#include "formula/nodes.h"
#include "platform/storage/archive.h"
#include "platform/values/text_watch.h"
#include "toolkit/archive_version.h"
#include "toolkit/xml/base_xml.h"

#include <algorithm>
#include <functional>

namespace kavina {
namespace {

constexpr CsArchiveClass kFormulaClasses[] = {
    ArchiveClass<CiVzorec>("CiVzorec"), ArchiveClass<CeExpr>("CeExpr"),
    ArchiveClass<CeBinary>("CeBinary"), ArchiveClass<CeUnary>("CeUnary"),
    ArchiveClass<CeIf>("CeIf"),         ArchiveClass<CeFce3Params>("CeFce3Params"),
    ArchiveClass<CeConst>("CeConst"),   ArchiveClass<CePol>("CePol"),
    ArchiveClass<CeVar>("CeVar"),       ArchiveClass<CeCall>("CeCall"),
};

/// What a watch over the reading of a formula's text saw it lose. Past the characters placed, one at the end
/// of the text stands for the rest, so that every later text constant that shows a "?" counts as one that
/// lost it.
std::vector<UnkeptCharacter> TakeUnkept(const CsUnkeptTextWatch& watch, std::size_t length) {
    std::vector<UnkeptCharacter> unkept = watch.GetPlaced();
    if (!watch.IsAllPlaced())
        unkept.push_back({length, *watch.GetFirst()});
    return unkept;
}

} // namespace

void CiVzorec::SetTrees(ClExpr trees) {
    m_trees = std::move(trees);
    m_aggregates.clear();
}

bool CiVzorec::RefersTo(const CString& name) const {
    const std::function<bool(const CeExpr&)> refers = [&](const CeExpr& node) {
        if (const auto* reference = dynamic_cast<const CePol*>(&node);
            reference && reference->GetName() == name)
            return true;
        return std::ranges::any_of(node.GetOperands(),
                                   [&](const ExprPtr& operand) { return refers(*operand); });
    };
    return std::ranges::any_of(m_trees, [&](const ExprPtr& tree) { return refers(*tree); });
}

char32_t CiVzorec::FindUnkeptConstant() const {
    const std::function<char32_t(const CeExpr&)> find = [&](const CeExpr& node) -> char32_t {
        if (const auto* constant = dynamic_cast<const CeConst*>(&node); constant && constant->GetUnkept())
            return constant->GetUnkept();
        for (const ExprPtr& operand : node.GetOperands())
            if (const char32_t unkept = find(*operand))
                return unkept;
        return 0;
    };
    for (const ExprPtr& tree : m_trees)
        if (const char32_t unkept = find(*tree))
            return unkept;
    return 0;
}

void CiVzorec::Bind(IFormulaContext& context) {
    m_aggregates.clear();
    for (const ExprPtr& tree : m_trees)
        tree->Bind(context, m_aggregates);
}

void CiVzorec::NormalizeFieldNames(IFormulaContext& context) {
    const CString before = m_unkept.empty() ? CString() : m_text;
    int position = 0;
    while (const auto reference = ParseNextFieldRef(context, m_text, position))
        position = reference->item ? reference->end : reference->begin + 2;
    // The places of what the text lost no longer hold once a name is rewritten; its compiled constants keep
    // their notes.
    if (!m_unkept.empty() && m_text != before)
        m_unkept.clear();
}

COleVariant CiVzorec::Evaluate(IFormulaContext& context, IAggregateSource* aggregates) const {
    return CsFormulaEvaluator(context, aggregates).EvaluateFormula(*this);
}

void CiVzorec::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    archive.ExchangeString(m_name);
    if (archive.IsLoading()) {
        const CsUnkeptTextWatch watch;
        archive.ExchangeString(m_text);
        m_unkept = TakeUnkept(watch, m_text.View().size());
    } else {
        archive.ExchangeString(m_text);
    }
    m_trees.Serialize(archive);
    // The text is what the author wrote and all that the XML form keeps; the trees are what a compiler once
    // made of it, and may disagree. So both forms of a layout compute alike, unless the text no longer
    // compiles: then the trees are all there is. A formula that did not compile when the layout was saved has
    // none, and keeps its errors, so that a run fails on it as on the XML form rather than compute nothing.
    if (archive.IsLoading()) {
        if (std::optional<ClExpr> trees = TryCompileText(m_text, m_unkept))
            SetTrees(std::move(*trees));
        else if (m_trees.GetCount() == 0)
            CompileFormula(*this, CompileErrors::Kept);
    }
}

void CiVzorec::XmlExchange(CsBaseXML& xml, const XmlElement& at, CompileErrors errors) {
    const XmlElement element = xml.OwnElement(at, "Vzorec");
    xml.Exchange(element, "Nazev", m_name);
    if (xml.IsStoring()) {
        xml.Exchange(element, "Text", m_text);
        return;
    }
    {
        const CsUnkeptTextWatch watch;
        xml.Exchange(element, "Text", m_text);
        m_unkept = TakeUnkept(watch, m_text.View().size());
    }
    CompileFormula(*this, errors);
}

CiVzorec& CaVzorec::Add(std::unique_ptr<CiVzorec> formula) {
    return *m_formulas.emplace_back(std::move(formula));
}

std::unique_ptr<CiVzorec> CaVzorec::Take(const CString& name) {
    const auto found = std::ranges::find(m_formulas, name, &CiVzorec::GetName);
    if (found == m_formulas.end())
        return nullptr;
    auto formula = std::move(*found);
    m_formulas.erase(found);
    return formula;
}

int CaVzorec::RemoveAndDelete(const CiVzorec* formula) {
    const auto found = std::ranges::find(m_formulas, formula, &std::unique_ptr<CiVzorec>::get);
    if (found == m_formulas.end())
        return -1;
    const int index = static_cast<int>(found - m_formulas.begin());
    m_formulas.erase(found);
    return index;
}

CiVzorec* CaVzorec::Replace(const CiVzorec* old, std::unique_ptr<CiVzorec> replacement) {
    const auto found = std::ranges::find(m_formulas, old, &std::unique_ptr<CiVzorec>::get);
    if (found == m_formulas.end())
        return nullptr;
    *found = std::move(replacement);
    return found->get();
}

void CaVzorec::Serialize(CArchive& archive, IFormulaContext& context) {
    archive.AddClasses(kFormulaClasses);
    ExchangeVersion(archive, 0);
    if (archive.IsStoring()) {
        archive.WriteDword(m_formulas.size());
        for (const auto& formula : m_formulas)
            archive.WriteObject(formula.get());
        return;
    }
    for (std::size_t left = archive.ReadDwordCount(); left > 0; --left)
        AddLoaded(archive.ReadRequiredObject<CiVzorec>(), context);
}

void CaVzorec::XmlExchange(CsBaseXML& xml, const XmlElement& parent, IFormulaContext& context,
                           CompileErrors errors) {
    const XmlElement list = xml.ChildElement(parent, "Vzorce");
    if (xml.IsStoring()) {
        for (const auto& formula : m_formulas)
            formula->XmlExchange(xml, list);
        return;
    }
    for (const XmlElement& element : CsBaseXML::Children(list, "Vzorec")) {
        auto formula = std::make_unique<CiVzorec>();
        formula->XmlExchange(xml, element, errors);
        AddLoaded(std::move(formula), context);
    }
}

void CaVzorec::AddLoaded(std::unique_ptr<CiVzorec> formula, IFormulaContext& context) {
    if (context.NormalizesFieldNames())
        formula->NormalizeFieldNames(context);
    formula->Bind(context);
    Add(std::move(formula));
}

} // namespace kavina
