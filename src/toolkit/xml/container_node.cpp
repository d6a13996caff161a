/*
 * Builds and searches the part of the tree below a document or an element. An append makes a
 * libxml2 node, has the tree adopt it and hands it to `InsertNode`, which decides whether it may
 * stand there. The typed appends go through the overload with a callback, so they differ only in
 * the setter they run on the new element. The searches collect wrappers into a list that later
 * edits do not update.
 */
#include "toolkit/xml/container_node.h"

#include "toolkit/xml/dom/editing.h"
#include "toolkit/xml/element.h"

namespace kavina::CsXml {

namespace {

// The prefix is part of the comparison: "b" does not match an element written `a:b`, while "a:b"
// does. Texts and comments fail the type test even for "*".
bool IsElementNamed(const xmlNode* node, const std::string& name) {
    return node->type == XML_ELEMENT_NODE && (name == "*" || QualifiedName(node) == name);
}

} // namespace

ElementPtr CsXmlContainerNode::AppendChildElement(const CString& name) {
    constexpr enOperation kOperation = enOperation::AppendChildElement;
    DomNode& dom = Dom(kOperation);
    // Adopting comes before inserting because `InsertNode` works on `DomNode` objects and takes
    // the node out of its tree's loose ones. If it refuses the place, as for a second root in a
    // document, the node still has an owner.
    auto child =
        dom.Adopt(xmlNewDocNode(dom.Tree().Doc(), nullptr, XmlChars(ToName(name, kOperation)), nullptr));
    InsertNode(dom, *child, nullptr, kOperation);
    return std::make_shared<CsXmlElement>(std::move(child));
}

ElementPtr CsXmlContainerNode::AppendChildElement(const CString& name,
                                                  const std::function<void(CsXmlElement*)>& initialise) {
    ElementPtr element = AppendChildElement(name);
    // The element is already in the tree here, so the callback sees its final parent. An exception
    // from it leaves the element where it is, and so does an empty function, which throws
    // `std::bad_function_call`.
    initialise(element.get());
    return element;
}

ElementPtr CsXmlContainerNode::AppendChildFloat(const CString& name, double value, int decimals) {
    // Capturing by reference is enough here and in the appends below, since the callback has run
    // before the call returns.
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetFloat(value, {}, decimals); });
}

ElementPtr CsXmlContainerNode::AppendChildInt(const CString& name, int value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetInt(value); });
}

ElementPtr CsXmlContainerNode::AppendChildString(const CString& name, const CString& value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetString(value); });
}

ElementPtr CsXmlContainerNode::AppendChildDate(const CString& name, const COleDateTime& value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetDate(value); });
}

ElementPtr CsXmlContainerNode::AppendChildDateTime(const CString& name, const COleDateTime& value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetDateTime(value); });
}

ElementPtr CsXmlContainerNode::AppendChildDateTimeZone(const CString& name, const COleDateTime& value,
                                                       const COleDateTimeSpan& zone) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetDateTimeZone(value, zone); });
}

ElementPtr CsXmlContainerNode::AppendChildTime(const CString& name, const COleDateTime& value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetTime(value); });
}

ElementPtr CsXmlContainerNode::AppendChildCurrency(const CString& name, const COleCurrency& value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetCurrency(value); });
}

ElementPtr CsXmlContainerNode::AppendChildBool(const CString& name, bool value) {
    return AppendChildElement(name, [&](CsXmlElement* element) { element->SetBool(value); });
}

void CsXmlContainerNode::AppendTextNode(const CString& text) {
    constexpr enOperation kOperation = enOperation::AppendTextNode;
    // This test precedes the access to the node, so an empty text is accepted even where any other
    // text would fail, such as directly under a document.
    if (text.IsEmpty())
        return;
    DomNode& dom = Dom(kOperation);
    // Neighbouring texts are not merged: appending "a" and then "b" leaves two text nodes, each
    // with its own identity.
    InsertNode(dom, *dom.Adopt(xmlNewDocText(dom.Tree().Doc(), XmlChars(ToUtf8(text, kOperation)))), nullptr,
               kOperation);
}

NodeList CsXmlContainerNode::GetElementsByTagName(const CString& name) const {
    const DomNode& dom = Dom(enOperation::GetElementsByTagName);
    const std::string wanted = name.ToUtf8();
    NodeList elements;
    ForEachNode(dom.Node(), [&](xmlNode* node) {
        // The walk starts at this node itself, which is not its own descendant and has to be left
        // out.
        if (node != dom.Node() && IsElementNamed(node, wanted))
            elements.push_back(dom.WrapDomNode(node));
    });
    return elements;
}

std::vector<ElementPtr> CsXmlContainerNode::GetChildElements(const CString& name) const {
    const DomNode& dom = Dom(enOperation::GetChildNodes);
    const std::string wanted = name.ToUtf8();
    std::vector<ElementPtr> elements;
    for (xmlNode* child = dom.Node()->children; child; child = child->next)
        if (IsElementNamed(child, wanted))
            elements.push_back(std::make_shared<CsXmlElement>(dom.HandleOf(child)));
    return elements;
}

} // namespace kavina::CsXml
