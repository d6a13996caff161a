#pragma once

#include "toolkit/xml/node.h"

#include <functional>

namespace kavina::CsXml {

/// A document or an element: builds a tree with one call for each value. An appended element stays in
/// the tree when filling it fails.
class CsXmlContainerNode : public CsXmlNode {
public:
    ElementPtr AppendChildElement(const CString& name);
    ElementPtr AppendChildElement(const CString& name, const std::function<void(CsXmlElement*)>& initialise);

    ElementPtr AppendChildFloat(const CString& name, double value, int decimals);
    ElementPtr AppendChildInt(const CString& name, int value);
    ElementPtr AppendChildString(const CString& name, const CString& value);
    ElementPtr AppendChildDate(const CString& name, const COleDateTime& value);
    ElementPtr AppendChildDateTime(const CString& name, const COleDateTime& value);
    ElementPtr AppendChildDateTimeZone(const CString& name, const COleDateTime& value,
                                       const COleDateTimeSpan& zone);
    ElementPtr AppendChildTime(const CString& name, const COleDateTime& value);
    ElementPtr AppendChildCurrency(const CString& name, const COleCurrency& value);
    ElementPtr AppendChildBool(const CString& name, bool value);

    /// The text goes in unchanged. An empty one adds nothing.
    void AppendTextNode(const CString& text);

    /// The descendants of that name, prefix included, in document order; "*" matches all.
    NodeList GetElementsByTagName(const CString& name) const;
    /// The same among the children alone. Unlike `GetChildNodes` it passes over comments.
    std::vector<ElementPtr> GetChildElements(const CString& name = "*") const;

protected:
    using CsXmlNode::CsXmlNode;
};

} // namespace kavina::CsXml
