/*
 * Keeps libxml2 nodes and their C++ handles in step. A `DomTree` owns the document, the loose
 * nodes and some namespace copies; a `DomNode` is the handle of one node, or of the document
 * itself. A node's `_private` points back at its handle, so asking again yields the same one while
 * it lives. `WrapDomNode` puts the public wrapper around a handle, and `MoveTo` takes a subtree
 * and its handles over to another tree.
 */
#include "toolkit/xml/dom/tree.h"

#include "toolkit/xml/document.h"

#include <libxml/parser.h>

namespace kavina::CsXml {

DomTree::DomTree(OwnedDoc doc) : m_doc(std::move(doc)) {
    xmlInitParser();
    // A null `doc`, as after a failed load, becomes an empty document.
    if (!m_doc)
        m_doc.reset(xmlNewDoc(nullptr));
    if (!m_doc)
        Fail(enOperation::CreateDocument, u8"Nedostatek paměti.");
}

// The body runs before `m_doc` is destroyed, which matters because `xmlFreeNode` still looks into
// the node's document.
DomTree::~DomTree() {
    for (xmlNode* node : m_loose)
        xmlFreeNode(node);
}

// Without an element `xmlNewNs` links the copy into no declaration list, so the tree has to free
// it.
xmlNs* DomTree::OwnCopy(const xmlNs& ns) {
    return m_namespaces.emplace_back(xmlNewNs(nullptr, ns.href, ns.prefix)).get();
}

DomNode::DomNode(xmlNode* node, const DomNode& relative)
    : m_node(node), m_tree(relative.SharedTree()), m_document(relative.m_document) {
    m_node->_private = this;
}

// The node may outlive its handle; a pointer left behind would make `HandleOf` use a dead object.
DomNode::~DomNode() {
    if (m_node)
        m_node->_private = nullptr;
}

// A document handle stores no node and asks for the present tree each time, so it still works
// after a load has replaced the tree.
xmlNode* DomNode::Node() const {
    return m_node ? m_node : AsNode(m_document->tree->Doc());
}

std::shared_ptr<DomNode> DomNode::HandleOf(xmlNode* node) const {
    if (!node)
        return nullptr;
    // The document node gets a new handle on each call, and one from a tree that has been replaced
    // gets none.
    if (node->type == XML_DOCUMENT_NODE)
        return node == AsNode(m_document->tree->Doc()) ? std::make_shared<DomNode>(m_document) : nullptr;
    if (node->_private)
        return static_cast<DomNode*>(node->_private)->shared_from_this();
    return std::make_shared<DomNode>(node, *this);
}

std::shared_ptr<DomNode> DomNode::Adopt(xmlNode* node) const {
    if (!node)
        throw std::bad_alloc();
    // The tree takes the node first, so it is not lost if making the handle throws.
    Tree().OwnLoose(node);
    return HandleOf(node);
}

NodePtr DomNode::WrapDomNode(xmlNode* node) const {
    if (!node)
        return nullptr;
    switch (GetNodeKindOf(node)) {
    case enNodeKind::Document:
        if (auto handle = HandleOf(node))
            return std::make_shared<CsXmlDocument>(std::move(handle));
        return nullptr;
    case enNodeKind::Element: return std::make_shared<CsXmlElement>(HandleOf(node));
    case enNodeKind::Attribute: return std::make_shared<CsXmlAttribute>(HandleOf(node));
    case enNodeKind::Text: return std::make_shared<CsXmlText>(HandleOf(node));
    case enNodeKind::Other: break;
    }
    throw CsXmlException(enOperation::WrapDomNode);
}

void DomNode::MoveTo(const DomNode& relative) {
    const std::shared_ptr<DomTree>& tree = relative.SharedTree();
    if (m_tree == tree)
        return;
    // Names are the nodes' own, as no document of ours has a dictionary.
    ForEachNode(m_node, [&](xmlNode* node) {
        if (auto* handle = static_cast<DomNode*>(node->_private)) {
            handle->m_tree = tree;
            handle->m_document = relative.m_document;
        }
        // These pointers lead into the entity declared in the old document, which may be freed
        // before this node.
        if (node->type == XML_ENTITY_REF_NODE) {
            node->children = node->last = nullptr;
            node->content = nullptr;
        }
        node->doc = tree->Doc();
    });
}

DomNode& DomOf(const CsXmlNode* wrapper, enOperation operation) {
    if (!wrapper || !wrapper->GetDomNode())
        throw CsXmlException(operation, enResult::NoNode);
    return *wrapper->GetDomNode();
}

enNodeKind GetNodeKindOf(const xmlNode* node) {
    switch (node->type) {
    case XML_DOCUMENT_NODE: return enNodeKind::Document;
    case XML_ELEMENT_NODE: return enNodeKind::Element;
    case XML_ATTRIBUTE_NODE: return enNodeKind::Attribute;
    case XML_TEXT_NODE: return enNodeKind::Text;
    default: return enNodeKind::Other;
    }
}

// A prefix that is only written is part of `node->name`, so `p:a` comes out the same, bound or
// not.
std::string QualifiedName(const xmlNode* node) {
    std::string name;
    if (node->ns && node->ns->prefix)
        name.append(View(node->ns->prefix)).push_back(':');
    return name.append(View(node->name));
}

CString TextOf(const xmlNode* node) {
    return CString::FromUtf8(Take(xmlNodeGetContent(node)));
}

// Visits the node, then its attributes, then its children. `visit` must not unlink or free the
// node, since `next` is read afterwards.
void ForEachNode(xmlNode* node, const std::function<void(xmlNode*)>& visit) {
    visit(node);
    if (node->type == XML_ELEMENT_NODE)
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
            ForEachNode(AsNode(attribute), visit);
    // An entity reference counts as `Other` and is not entered, because its children belong to the
    // declaration.
    if (GetNodeKindOf(node) != enNodeKind::Other)
        for (xmlNode* child = node->children; child; child = child->next)
            ForEachNode(child, visit);
}

} // namespace kavina::CsXml
