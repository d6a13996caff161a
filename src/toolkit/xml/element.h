#pragma once

#include "toolkit/xml/container_node.h"

#include <optional>

namespace kavina::CsXml {

/// Attributes are named with their prefix. Setting "xmlns" or "xmlns:p" declares a namespace, and a name
/// that was written with that prefix then belongs to it.
class CsXmlElement : public CsXmlContainerNode {
public:
    explicit CsXmlElement(std::shared_ptr<DomNode> dom) : CsXmlContainerNode(std::move(dom)) {}

    CString GetTagName() const;

    /// Fails for a missing attribute, where `FindAttribute` gives nothing.
    CString GetAttribute(const CString& name) const;
    std::optional<CString> FindAttribute(const CString& name) const;
    /// The text goes in unchanged.
    void SetAttribute(const CString& name, const CString& value);
    void RemoveAttribute(const CString& name);

    void SetAttributeFloat(const CString& name, double value, int decimals);
    void SetAttributeInt(const CString& name, int value);
    /// Control characters are left out.
    void SetAttributeString(const CString& name, const CString& value);
    void SetAttributeDate(const CString& name, const COleDateTime& value);
    void SetAttributeDateTime(const CString& name, const COleDateTime& value);
    void SetAttributeDateTimeZone(const CString& name, const COleDateTime& value,
                                  const COleDateTimeSpan& zone);
    void SetAttributeTime(const CString& name, const COleDateTime& value);
    void SetAttributeCurrency(const CString& name, const COleCurrency& value);
    void SetAttributeBool(const CString& name, bool value);

    /// Never null: where there is no such attribute, or none was replaced, the wrapper holds no node.
    AttributePtr GetAttributeNode(const CString& name) const;
    AttributePtr SetAttributeNode(const AttributePtr& attribute);
    AttributePtr RemoveAttributeNode(const AttributePtr& attribute);
};

} // namespace kavina::CsXml
