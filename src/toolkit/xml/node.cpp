/*
 * Gives nodes a DOM interface on top of libxml2: navigation, editing, text, cloning and XPath
 * selection. A method first gets its handle through `Dom`, which fails in the name of the calling
 * operation, then works on the raw node and wraps the result through a handle. Wrappers are made
 * anew for results, so identity lies in the node and not in the wrapper. Since libxml2 has no node
 * for the XML declaration, the navigation methods treat it as an unwrappable first child of the
 * document. Attribute maps keep only the element's handle and read its list on each call.
 */
#include "toolkit/xml/node.h"

#include "toolkit/text/text.h"
#include "toolkit/xml/document.h"
#include "toolkit/xml/dom/editing.h"
#include "toolkit/xml/dom/serializer.h"
#include "toolkit/xml/dom/xpath.h"

namespace kavina::CsXml {

namespace {

using Op = enOperation;

// Accepts null, because `GetPreviousSibling` passes the parent, which a detached node lacks.
bool StartsWithDeclaration(const DomNode& dom, const xmlNode* node) {
    return node && node->type == XML_DOCUMENT_NODE && dom.Tree().HasDeclaration();
}

// Reports the declaration with the same operation that stands for other nodes that cannot be
// wrapped.
[[noreturn]] void MeetDeclaration() {
    throw CsXmlException(Op::WrapDomNode);
}

/// An attribute has neither a parent nor siblings.
xmlNode* Neighbour(const xmlNode* node, xmlNode* xmlNode::*direction) {
    // libxml2 does link attributes to their element and to each other, so the fields cannot be
    // returned as they are.
    return node->type == XML_ATTRIBUTE_NODE ? nullptr : node->*direction;
}

bool HasName(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
}

template <typename Wrapper>
std::shared_ptr<Wrapper> Cast(const NodePtr& node) {
    // A null `node` fails here as well, since casting a null pointer gives null. The result is a
    // new wrapper that shares the handle, so both see the same node.
    if (!dynamic_cast<const Wrapper*>(node.get()))
        throw CsXmlException(Op::Cast);
    return std::make_shared<Wrapper>(node->GetDomNode());
}

NodePtr CloneDocument(const DomNode& dom, bool deep) {
    auto clone = std::make_shared<DomDocument>();
    // The settings are copied, but the `SchemaSet` behind their pointer is shared with the source.
    // The parse error and the URL start out empty.
    clone->settings = dom.Document()->settings;
    // A shallow clone keeps the empty tree that a new `DomDocument` starts with.
    if (deep)
        clone->tree = std::make_shared<DomTree>(CopyAsDocument(dom.Node(), Op::CloneNode));
    return std::make_shared<CsXmlDocument>(std::make_shared<DomNode>(std::move(clone)));
}

xmlNode* CloneAttribute(DomTree& tree, xmlNode* attribute) {
    xmlNode* clone = AsNode(xmlNewDocProp(tree.Doc(), attribute->name, nullptr));
    // The source's namespace record belongs to some element's declarations or to a tree, so the
    // clone gets a copy whose lifetime is that of its own tree.
    if (attribute->ns)
        clone->ns = tree.OwnCopy(*attribute->ns);
    SetNodeText(tree, clone, Take(xmlNodeGetContent(attribute)), Op::CloneNode);
    return clone;
}

// The handle is null for a map taken from a node that is not an element, so the failure comes on
// the first use of the map and not in `GetAttributes`.
const xmlNode* ElementOf(const std::shared_ptr<DomNode>& element) {
    if (!element)
        throw CsXmlException(Op::NamedNodeMap, enResult::NoNode);
    return element->Node();
}

} // namespace

DomNode& CsXmlNode::Dom(enOperation operation) const {
    return DomOf(this, operation);
}

NodePtr CsXmlNode::AppendChild(const NodePtr& child) {
    DomNode& added = DomOf(child.get(), Op::AppendChild);
    // The null reference means insertion at the end.
    InsertNode(Dom(Op::AppendChild), added, nullptr, Op::AppendChild);
    return added.WrapDomNode(added.Node());
}

NodePtr CsXmlNode::InsertBefore(const NodePtr& child, const NodePtr& reference) {
    DomNode& added = DomOf(child.get(), Op::InsertBefore);
    // A null reference, or a wrapper that holds no node, makes this the same as `AppendChild`.
    xmlNode* before = reference && reference->m_dom ? reference->m_dom->Node() : nullptr;
    InsertNode(Dom(Op::InsertBefore), added, before, Op::InsertBefore);
    return added.WrapDomNode(added.Node());
}

NodePtr CsXmlNode::ReplaceChild(const NodePtr& child, const NodePtr& oldChild) {
    const DomNode& old = DomOf(oldChild.get(), Op::ReplaceChild);
    ReplaceNode(Dom(Op::ReplaceChild), DomOf(child.get(), Op::ReplaceChild), old.Node(), Op::ReplaceChild);
    // The replaced node is returned through its own handle, so the caller can insert it again.
    return old.WrapDomNode(old.Node());
}

NodePtr CsXmlNode::RemoveChild(const NodePtr& child) {
    const DomNode& old = DomOf(child.get(), Op::RemoveChild);
    // Without this check, a node could be detached from a parent other than this one.
    RequireChild(Dom(Op::RemoveChild), old.Node(), Op::RemoveChild);
    DetachNode(old.Tree(), old.Node());
    return old.WrapDomNode(old.Node());
}

CString CsXmlNode::GetText() const {
    return TextOf(Dom(Op::GetText).Node());
}

void CsXmlNode::SetText(const CString& text) {
    const DomNode& dom = Dom(Op::SetText);
    // Control characters are removed before the conversion, and the conversion is finished before
    // the node's text is replaced.
    SetNodeText(dom.Tree(), dom.Node(), ToUtf8(CsText::RemoveControlChars(text), Op::SetText), Op::SetText);
}

CString CsXmlNode::GetXml() const {
    return CString::FromUtf8(MarkupOf(Dom(Op::GetXml).Node()));
}

enNodeKind CsXmlNode::GetNodeKind() const {
    return GetNodeKindOf(Dom(Op::GetNodeKind).Node());
}

CString CsXmlNode::GetNodeTypeString() const {
    switch (GetNodeKindOf(Dom(Op::GetNodeTypeString).Node())) {
    case enNodeKind::Document: return "document";
    case enNodeKind::Element: return "element";
    case enNodeKind::Attribute: return "attribute";
    // Text lands here, and so does any kind without a case above.
    default: return "text";
    }
}

CString CsXmlNode::GetNodeName() const {
    const xmlNode* node = Dom(Op::GetNodeName).Node();
    // Nodes without a name of their own get one from their type, such as "#text" or "#document".
    return HasName(node) ? CString::FromUtf8(QualifiedName(node)) : '#' + GetNodeTypeString();
}

CString CsXmlNode::GetPrefix() const {
    const xmlNode* node = Dom(Op::GetPrefix).Node();
    const CString name = HasName(node) ? CString::FromUtf8(QualifiedName(node)) : CString();
    // For "p:item" the colon is at 1, which leaves "p". Without a colon `Find` gives -1, raised to
    // 0, which leaves an empty string.
    return name.Left(std::max(name.Find(':'), 0));
}

CString CsXmlNode::GetNamespaceURI() const {
    const xmlNode* node = Dom(Op::GetNamespaceURI).Node();
    return HasName(node) && node->ns ? CString::FromUtf8(View(node->ns->href)) : CString();
}

bool CsXmlNode::IsSameNode(const CsXmlNode& other) const {
    // Two wrappers without a handle do not count as the same node.
    return m_dom && other.m_dom && m_dom->Node() == other.m_dom->Node();
}

NodePtr CsXmlNode::GetParentNode() const {
    const DomNode& dom = Dom(Op::GetParentNode);
    return dom.WrapDomNode(Neighbour(dom.Node(), &xmlNode::parent));
}

NodePtr CsXmlNode::GetFirstChild() const {
    const DomNode& dom = Dom(Op::GetFirstChild);
    // The declaration would be the first child, so the call fails even when the document has other
    // children.
    if (StartsWithDeclaration(dom, dom.Node()))
        MeetDeclaration();
    return dom.WrapDomNode(dom.Node()->children);
}

NodePtr CsXmlNode::GetLastChild() const {
    const DomNode& dom = Dom(Op::GetLastChild);
    // The declaration is the last child only when the document has no real one. With a root
    // element, that element or what follows it is returned.
    if (!dom.Node()->last && StartsWithDeclaration(dom, dom.Node()))
        MeetDeclaration();
    return dom.WrapDomNode(dom.Node()->last);
}

NodePtr CsXmlNode::GetPreviousSibling() const {
    const DomNode& dom = Dom(Op::GetPreviousSibling);
    // Only the first real child of a document has the declaration before it; later children have a
    // `prev` and pass.
    if (!dom.Node()->prev && StartsWithDeclaration(dom, dom.Node()->parent))
        MeetDeclaration();
    return dom.WrapDomNode(Neighbour(dom.Node(), &xmlNode::prev));
}

NodePtr CsXmlNode::GetNextSibling() const {
    const DomNode& dom = Dom(Op::GetNextSibling);
    return dom.WrapDomNode(Neighbour(dom.Node(), &xmlNode::next));
}

NodeList CsXmlNode::GetChildNodes() const {
    const DomNode& dom = Dom(Op::GetChildNodes);
    if (StartsWithDeclaration(dom, dom.Node()))
        MeetDeclaration();
    NodeList children;
    // `WrapDomNode` fails for a node of kind `Other`, so a single comment among the children fails
    // the whole call.
    for (xmlNode* child = dom.Node()->children; child; child = child->next)
        children.push_back(dom.WrapDomNode(child));
    return children;
}

bool CsXmlNode::HasChildNodes() const {
    const DomNode& dom = Dom(Op::HasChildNodes);
    // A document with nothing but a declaration answers true, in line with `GetFirstChild`, which
    // fails for it instead of returning null.
    return dom.Node()->children || StartsWithDeclaration(dom, dom.Node());
}

CsXmlNamedNodeMap CsXmlNode::GetAttributes() const {
    return CsXmlNamedNodeMap(Dom(Op::GetAttributes).Node()->type == XML_ELEMENT_NODE ? m_dom : nullptr);
}

DocumentPtr CsXmlNode::GetOwnerDocument() const {
    const DomNode& dom = Dom(Op::GetOwnerDocument);
    const bool isDocument = dom.Node()->type == XML_DOCUMENT_NODE;
    // The handle is built on the shared `DomDocument`, so after another load it shows the new
    // tree, even when asked of a node from the old one. A document has no owner and gets a wrapper
    // without a node.
    return std::make_shared<CsXmlDocument>(isDocument ? nullptr : std::make_shared<DomNode>(dom.Document()));
}

NodePtr CsXmlNode::CloneNode(bool deep) const {
    constexpr int kWithChildren = 1;
    // libxml2 reads 2 as a copy with attributes and namespaces but no children, so a shallow clone
    // of an element keeps its attributes.
    constexpr int kWithAttributesOnly = 2;
    const DomNode& dom = Dom(Op::CloneNode);
    xmlNode* node = dom.Node();
    if (node->type == XML_DOCUMENT_NODE)
        return CloneDocument(dom, deep);
    const LibraryMessages silence;
    xmlNode* clone = node->type == XML_ATTRIBUTE_NODE
                         ? CloneAttribute(dom.Tree(), node)
                         : xmlDocCopyNode(node, node->doc, deep ? kWithChildren : kWithAttributesOnly);
    // The clone has no parent, so the tree must take it over. The handle from `Adopt` lives until
    // the end of the statement, while the wrapper is being made.
    return dom.WrapDomNode(dom.Adopt(clone)->Node());
}

NodePtr CsXmlNode::SelectSingleNode(const CString& path) const {
    const DomNode& dom = Dom(Op::SelectSingleNode);
    return dom.WrapDomNode(SelectFirst(dom, path, Op::SelectSingleNode));
}

ElementPtr CsXmlNode::SelectSingleElement(const CString& path) const {
    const DomNode& dom = Dom(Op::SelectSingleElement);
    xmlNode* match = SelectFirst(dom, path, Op::SelectSingleElement);
    // Only the first match counts: if it is an attribute or text, the result is null even when an
    // element follows.
    return match && match->type == XML_ELEMENT_NODE ? std::make_shared<CsXmlElement>(dom.HandleOf(match))
                                                    : nullptr;
}

NodeList CsXmlNode::SelectNodes(const CString& path) const {
    const DomNode& dom = Dom(Op::SelectNodes);
    NodeList matches;
    for (xmlNode* match : Select(dom, path, Op::SelectNodes))
        if (NodePtr wrapper = dom.WrapDomNode(match))
            matches.push_back(std::move(wrapper));
    return matches;
}

AttributePtr CsXmlNode::AsAttribute(const NodePtr& node) {
    return Cast<CsXmlAttribute>(node);
}

DocumentPtr CsXmlNode::AsDocument(const NodePtr& node) {
    return Cast<CsXmlDocument>(node);
}

ElementPtr CsXmlNode::AsElement(const NodePtr& node) {
    return Cast<CsXmlElement>(node);
}

CString CsXmlAttribute::GetName() const {
    return CString::FromUtf8(QualifiedName(Dom(Op::GetName).Node()));
}

int CsXmlNamedNodeMap::GetLength() const {
    int length = 0;
    // libxml2 keeps namespace declarations outside `properties`, so they are not counted.
    for (const xmlAttr* attribute = ElementOf(m_element)->properties; attribute; attribute = attribute->next)
        ++length;
    return length;
}

NodePtr CsXmlNamedNodeMap::GetItem(int index) const {
    xmlAttr* attribute = ElementOf(m_element)->properties;
    for (; attribute && index > 0; --index)
        attribute = attribute->next;
    // The index is used up only if the list was long enough: with three attributes, 5 stops at 2
    // and gives null. A negative index skips the loop and gives null too.
    return index == 0 ? m_element->WrapDomNode(AsNode(attribute)) : nullptr;
}

NodePtr CsXmlNamedNodeMap::GetNamedItem(const CString& name) const {
    // The name includes the prefix, as in `CsXmlElement`, and is looked up afresh on each call.
    xmlNode* attribute = FindAttributeNode(ElementOf(m_element), name.ToUtf8());
    return m_element->WrapDomNode(attribute);
}

} // namespace kavina::CsXml
