#pragma once

#include "toolkit/xml/exception.h"

#include <memory>
#include <utility>
#include <vector>

namespace kavina {
class COleCurrency;
class COleDateTime;
class COleDateTimeSpan;
class COleVariant;
} // namespace kavina

/// The library's one XML document model; include "toolkit/xml/document.h" for all of it.
///
/// A wrapper is a light handle, and two wrappers may stand for one node. It keeps its node usable whatever
/// happens to the tree: removal, a new load, a move to another document, the release of the document.
/// A document and its nodes belong to one thread. Text crosses as `CString`, so a character outside code
/// page 1250 reads as "?". Every failure is a `CsXmlException`. Nothing uses the network, and no external
/// entity or DTD is ever loaded.
namespace kavina::CsXml {

class CsXmlAttribute;
class CsXmlDocument;
class CsXmlElement;
class CsXmlNamedNodeMap;
class CsXmlNode;
class DomNode;

using NodePtr = std::shared_ptr<CsXmlNode>;
using ElementPtr = std::shared_ptr<CsXmlElement>;
using AttributePtr = std::shared_ptr<CsXmlAttribute>;
using DocumentPtr = std::shared_ptr<CsXmlDocument>;
using NodeList = std::vector<NodePtr>;

/// A node of kind `Other` has no wrapper: an operation that would return one fails with `WrapDomNode`.
enum class enNodeKind { Other = 1, Document, Element, Attribute, Text };

enum class enValueType { Float, Int, String, Date, Time, Short };

class CsXmlNode {
public:
    virtual ~CsXmlNode() = default;

    /// A new child first leaves the place it had, in whatever document. A null `reference` appends.
    NodePtr AppendChild(const NodePtr& child);
    NodePtr InsertBefore(const NodePtr& child, const NodePtr& reference);
    /// These return the node that left the tree.
    NodePtr ReplaceChild(const NodePtr& child, const NodePtr& oldChild);
    NodePtr RemoveChild(const NodePtr& child);

    /// All text below the node, CDATA included and untrimmed; the value of an attribute.
    CString GetText() const;
    /// Replaces the children. Control characters are left out.
    void SetText(const CString& text);
    CString GetXml() const;

    enNodeKind GetNodeKind() const;
    CString GetNodeTypeString() const;
    /// With its prefix.
    CString GetNodeName() const;
    CString GetPrefix() const;
    CString GetNamespaceURI() const;
    bool IsSameNode(const CsXmlNode& other) const;

    /// Null where there is none. The XML declaration counts as a first child of kind `Other`.
    NodePtr GetParentNode() const;
    NodePtr GetFirstChild() const;
    NodePtr GetLastChild() const;
    NodePtr GetPreviousSibling() const;
    NodePtr GetNextSibling() const;
    NodeList GetChildNodes() const;
    bool HasChildNodes() const;
    CsXmlNamedNodeMap GetAttributes() const;
    /// Of a document, a wrapper that holds no node.
    DocumentPtr GetOwnerDocument() const;
    NodePtr CloneNode(bool deep) const;

    /// XPath 1.0 with the prefixes of the document's selection namespaces. Null when nothing matches.
    NodePtr SelectSingleNode(const CString& path) const;
    /// Also null when the first match is no element.
    ElementPtr SelectSingleElement(const CString& path) const;
    NodeList SelectNodes(const CString& path) const;

    /// XSLT 1.0. An element stands for a document with that root. A stylesheet may read files, never write.
    CString TransformNode(const NodePtr& stylesheet) const;
    /// `output` is a document; the result replaces its content.
    void TransformNodeToObject(const NodePtr& stylesheet, const NodePtr& output) const;
    void TransformNodeToFile(const NodePtr& stylesheet, const CString& path) const;

    /// Typed values. `path` is an XPath such as "Item/@price"; an empty one means this node. A missing
    /// node, or a text that is no such value, fails with `ReadTypedValue`.
    double GetFloat(const CString& path = {}) const;
    int GetInt(const CString& path = {}) const;
    short GetShort(const CString& path = {}) const;
    CString GetString(const CString& path = {}) const;
    COleDateTime GetDate(const CString& path = {}) const;
    COleDateTime GetDateTime(const CString& path = {}) const;
    /// The offset is null when the text names no zone.
    std::pair<COleDateTime, COleDateTimeSpan> GetDateTimeZone(const CString& path = {}) const;
    COleDateTime GetTime(const CString& path = {}) const;
    COleCurrency GetCurrency(const CString& path = {}) const;
    /// True for "1", and for "true" in any case.
    bool GetBool(const CString& path = {}) const;

    /// False, with `value` unchanged, when the node is missing. A bad text still fails.
    bool TryGetFloat(const CString& path, double& value) const;
    bool TryGetInt(const CString& path, int& value) const;
    bool TryGetString(const CString& path, CString& value) const;
    bool TryGetDate(const CString& path, COleDateTime& value) const;
    bool TryGetDateTime(const CString& path, COleDateTime& value) const;
    bool TryGetDateTimeZone(const CString& path, std::pair<COleDateTime, COleDateTimeSpan>& value) const;
    bool TryGetTime(const CString& path, COleDateTime& value) const;
    bool TryGetCurrency(const CString& path, COleCurrency& value) const;
    bool TryGetBool(const CString& path, bool& value) const;

    /// These create no node: a missing one fails with `WriteValueText`.
    void SetFloat(double value, const CString& path, int decimals);
    void SetInt(int value, const CString& path = {});
    void SetString(const CString& value, const CString& path = {});
    void SetDate(const COleDateTime& value, const CString& path = {});
    void SetDateTime(const COleDateTime& value, const CString& path = {});
    void SetDateTimeZone(const COleDateTime& value, const COleDateTimeSpan& zone, const CString& path = {});
    void SetTime(const COleDateTime& value, const CString& path = {});
    void SetCurrency(const COleCurrency& value, const CString& path = {});
    void SetBool(bool value, const CString& path = {});

    /// A missing node gives a null variant when `quiet` is set.
    COleVariant ReadTypedValue(enValueType type, const CString& path, bool quiet) const;
    void WriteValueText(const CString& text, const CString& path);

    /// These fail with `Cast` for null and for a node of another kind.
    static AttributePtr AsAttribute(const NodePtr& node);
    static DocumentPtr AsDocument(const NodePtr& node);
    static ElementPtr AsElement(const NodePtr& node);

    /// Null when the wrapper holds no node; then every operation fails with `NoNode`. Opaque outside `CsXml`.
    const std::shared_ptr<DomNode>& GetDomNode() const { return m_dom; }

protected:
    explicit CsXmlNode(std::shared_ptr<DomNode> dom) : m_dom(std::move(dom)) {}
    DomNode& Dom(enOperation operation) const;

private:
    std::shared_ptr<DomNode> m_dom;
};

/// Its value is its text.
class CsXmlAttribute : public CsXmlNode {
public:
    explicit CsXmlAttribute(std::shared_ptr<DomNode> dom) : CsXmlNode(std::move(dom)) {}

    CString GetName() const;
};

class CsXmlText : public CsXmlNode {
public:
    explicit CsXmlText(std::shared_ptr<DomNode> dom) : CsXmlNode(std::move(dom)) {}
};

/// A live view of an element's attributes. Namespace declarations are not among them.
class CsXmlNamedNodeMap {
public:
    explicit CsXmlNamedNodeMap(std::shared_ptr<DomNode> element) : m_element(std::move(element)) {}

    int GetLength() const;
    /// Null where there is none.
    NodePtr GetItem(int index) const;
    NodePtr GetNamedItem(const CString& name) const;

private:
    std::shared_ptr<DomNode> m_element;
};

} // namespace kavina::CsXml
