#pragma once

#include "toolkit/xml/dom/library.h"
#include "toolkit/xml/node.h"

#include <unordered_set>

/// Who owns what. libxml2 counts no references, so:
/// - a `DomTree` owns one `xmlDoc` and every node that was made for it or taken out of it;
/// - a `DomNode` is the one handle that all wrappers of a node share, and it shares the node's tree;
/// - a `DomDocument` is what outlives a load: the settings, and which tree is the present one.
/// A subtree outside its document declares all the namespaces it uses, so it can move to any other.
namespace kavina::CsXml {

class SchemaSet;

class DomTree {
public:
    /// Null makes an empty document.
    explicit DomTree(OwnedDoc doc = {});
    ~DomTree();
    DomTree(const DomTree&) = delete;
    DomTree& operator=(const DomTree&) = delete;

    xmlDoc* Doc() const { return m_doc.get(); }

    /// libxml2 has no node for the declaration and notes its absence in `standalone`.
    static constexpr int kNoDeclaration = -1;
    bool HasDeclaration() const { return m_doc->standalone != kNoDeclaration; }

    void OwnLoose(xmlNode* node) { m_loose.insert(node); }
    void Disown(xmlNode* node) { m_loose.erase(node); }
    /// A copy for an attribute that has no element to declare its namespace on.
    xmlNs* OwnCopy(const xmlNs& ns);

private:
    OwnedDoc m_doc;
    std::unordered_set<xmlNode*> m_loose;
    std::vector<std::unique_ptr<xmlNs, CsFreeWith<xmlFreeNs>>> m_namespaces;
};

struct DocumentSettings {
    bool async = false;
    bool validateOnParse = true;
    bool resolveExternals = false;
    bool preserveWhiteSpace = false;
    bool prohibitDtd = true;
    int maxElementDepth = 0;
    int maxKibibytes = 0;
    CString selectionNamespaces;
    std::shared_ptr<SchemaSet> schemas;
};

struct DomDocument {
    std::shared_ptr<DomTree> tree = std::make_shared<DomTree>();
    DocumentSettings settings;
    CsXmlParseError parseError;
    CString url;
};

class DomNode : public std::enable_shared_from_this<DomNode> {
public:
    /// The handle of the document itself, which follows it from load to load.
    explicit DomNode(std::shared_ptr<DomDocument> document) : m_document(std::move(document)) {}
    DomNode(xmlNode* node, const DomNode& relative);
    ~DomNode();
    DomNode(const DomNode&) = delete;
    DomNode& operator=(const DomNode&) = delete;

    xmlNode* Node() const;
    const std::shared_ptr<DomTree>& SharedTree() const { return m_node ? m_tree : m_document->tree; }
    DomTree& Tree() const { return *SharedTree(); }
    const std::shared_ptr<DomDocument>& Document() const { return m_document; }

    /// The handle of a node of the same tree. Null for null, and for a document that a load replaced.
    std::shared_ptr<DomNode> HandleOf(xmlNode* node) const;
    /// The same for a new node, which the tree takes over.
    std::shared_ptr<DomNode> Adopt(xmlNode* node) const;
    /// The wrapper of the right class for `HandleOf`. Fails for a node of kind `Other`.
    NodePtr WrapDomNode(xmlNode* node) const;

    /// Makes this node and its subtree belong where `relative` does. The caller links it there.
    void MoveTo(const DomNode& relative);

private:
    xmlNode* m_node = nullptr;
    std::shared_ptr<DomTree> m_tree;
    std::shared_ptr<DomDocument> m_document;
};

/// Fails with `NoNode` for null and for a wrapper that holds none.
DomNode& DomOf(const CsXmlNode* wrapper, enOperation operation);

enNodeKind GetNodeKindOf(const xmlNode* node);
/// With the prefix, in UTF-8.
std::string QualifiedName(const xmlNode* node);
CString TextOf(const xmlNode* node);

/// libxml2's nodes of all types start with the same fields.
inline xmlNode* AsNode(auto* node) {
    return reinterpret_cast<xmlNode*>(node);
}

/// Visits a node, its attributes and all below them, parents first.
void ForEachNode(xmlNode* node, const std::function<void(xmlNode*)>& visit);

} // namespace kavina::CsXml
