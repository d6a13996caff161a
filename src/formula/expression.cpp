/*
 * Stores and loads formula trees, in a binary archive and as XML, and supplies what a node does by
 * default. In XML the element's name picks the class from a table, and the empty node made from it
 * then reads its own content, operands included, so loading recurses down the tree. ClExpr does
 * the same for the list of trees that make up one formula.
 */
#include "formula/expression.h"

#include "formula/nodes.h"
#include "platform/storage/archive.h"
#include "toolkit/archive_version.h"
#include "toolkit/xml/base_xml.h"
#include "toolkit/xml/document.h"

namespace kavina {
namespace {

// Gives every node class a creator of the same signature, so that the table can hold plain
// function pointers.
template <typename Node>
ExprPtr Create() {
    return std::make_unique<Node>();
}

struct XmlNodeClass {
    const char* element;
    ExprPtr (*create)();
};

constexpr XmlNodeClass kXmlNodeClasses[] = {
    {CeBinary::kElement, Create<CeBinary>}, {CeUnary::kElement, Create<CeUnary>},
    {CeIf::kElement, Create<CeIf>},         {CeFce3Params::kElement, Create<CeFce3Params>},
    {CeConst::kElement, Create<CeConst>},   {CePol::kElement, Create<CePol>},
    {CeCall::kElement, Create<CeCall>},
};

// The node gets its own element here, whereas the storing branches below pass the parent element
// to XmlExchange.
ExprPtr ReadNode(CsBaseXML& xml, const XmlElement& element) {
    ExprPtr node = CeExpr::CreateFromXml(element);
    if (node)
        node->XmlExchange(xml, element);
    return node;
}

} // namespace

COleVariant CeExpr::Evaluate(CsFormulaEvaluator&) const {
    return 0;
}

// A leaf has no operands, so by default it resolves nothing and adds no aggregate.
void CeExpr::Bind(IFormulaContext& context, ClVzorSum& aggregates) {
    for (const ExprPtr& operand : GetOperands())
        operand->Bind(context, aggregates);
}

void CeExpr::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    // The archive relies on order alone: version, operator, then the chained node, the same when
    // storing and loading.
    archive.ExchangeWord(m_operator);
    archive.ExchangeObject(m_next);
}

void CeExpr::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
    const XmlElement element = xml.ChildElement(at, "E");
    xml.Exchange(element, "op", m_operator);
    ExchangeSlot(xml, element, "Next", m_next);
}

ExprPtr CeExpr::CreateFromXml(const XmlElement& element) {
    const CString name = element->GetNodeName();
    for (const XmlNodeClass& nodeClass : kXmlNodeClasses) {
        if (name == nodeClass.element)
            return nodeClass.create();
    }
    return nullptr;
}

// Only the first child is read. An empty slot or an unknown element name leaves `node` null.
void CeExpr::ExchangeSlot(CsBaseXML& xml, const XmlElement& element, const CString& name, ExprPtr& node) {
    if (xml.IsLoading()) {
        const auto children = CsBaseXML::Children(xml.ChildElement(element, name));
        node = children.empty() ? nullptr : ReadNode(xml, children.front());
    } else if (node) {
        node->XmlExchange(xml, xml.ChildElement(element, name));
    }
}

void ClExpr::Serialize(CArchive& archive) {
    ExchangeVersion(archive, 0);
    if (archive.IsStoring()) {
        archive.WriteDword(m_trees.size());
        for (const ExprPtr& tree : m_trees)
            archive.WriteObject(tree.get());
        return;
    }
    // Loading appends, so trees already in the list stay in front of those read.
    for (std::size_t left = archive.ReadDwordCount(); left > 0; --left)
        Add(archive.ReadRequiredObject<CeExpr>());
}

void ClExpr::XmlExchange(CsBaseXML& xml, const XmlElement& parent) {
    const XmlElement list = xml.ChildElement(parent, "lExpr");
    if (xml.IsStoring()) {
        for (const ExprPtr& tree : m_trees)
            tree->XmlExchange(xml, list);
        return;
    }
    for (const XmlElement& element : CsBaseXML::Children(list)) {
        // An element with an unknown name is skipped and the remaining trees are still read.
        if (ExprPtr tree = ReadNode(xml, element))
            Add(std::move(tree));
    }
}

} // namespace kavina
