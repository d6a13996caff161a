/*
 * Reads and changes the attributes of an element, with namespace declarations reachable under
 * their attribute names. The typed setters format their value and pass it to `SetAttribute`, which
 * either declares a namespace or finds or creates the attribute and sets its text. The methods
 * that take or return attribute nodes work with wrappers instead, and an attribute that leaves the
 * element stays usable through its wrapper.
 */
#include "toolkit/xml/element.h"

#include "platform/values/number_text.h"
#include "toolkit/dates.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/dom/editing.h"
#include "toolkit/xml/dom/namespaces.h"
#include "toolkit/xml/value_text.h"

namespace kavina::CsXml {

using Op = enOperation;

CString CsXmlElement::GetTagName() const {
    return CString::FromUtf8(QualifiedName(Dom(Op::GetTagName).Node()));
}

CString CsXmlElement::GetAttribute(const CString& name) const {
    std::optional<CString> value = FindAttribute(name);
    // An attribute with an empty value does not end up here; only a missing one does.
    if (!value)
        Fail(Op::GetAttribute, u8"Chybí atribut '" + name + "'.");
    return std::move(*value);
}

std::optional<CString> CsXmlElement::FindAttribute(const CString& name) const {
    const xmlNode* element = Dom(Op::GetAttribute).Node();
    const std::string wanted = name.ToUtf8();
    if (const xmlNode* attribute = FindAttributeNode(element, wanted))
        return TextOf(attribute);
    // libxml2 keeps namespace declarations in a list of their own, apart from the attributes, so
    // they need this second search. It looks for "xmlns:p" by its prefix p.
    if (const auto prefix = DeclaredPrefix(wanted))
        if (const xmlNs* ns = FindDeclaration(element, *prefix))
            return CString::FromUtf8(View(ns->href));
    return std::nullopt;
}

void CsXmlElement::SetAttribute(const CString& name, const CString& value) {
    DomNode& dom = Dom(Op::SetAttribute);
    // Name and value are both converted before the element is touched, so a failure in either
    // conversion changes nothing.
    const std::string qualified = ToName(name, Op::SetAttribute);
    const std::string text = ToUtf8(value, Op::SetAttribute);
    if (const auto prefix = DeclaredPrefix(qualified)) {
        if (!DeclareNamespace(dom.Node(), *prefix, text))
            Fail(Op::SetAttribute, u8"Neplatná deklarace jmenného prostoru '" + name + "'.");
        return;
    }
    xmlNode* attribute = FindAttributeNode(dom.Node(), qualified);
    if (!attribute) {
        attribute = AsNode(xmlNewDocProp(dom.Tree().Doc(), XmlChars(qualified), nullptr));
        // The new attribute has no parent yet. `Adopt` first gives it an owner and a handle, which
        // `AttachAttribute` needs.
        AttachAttribute(dom, *dom.Adopt(attribute));
    }
    // New and existing attributes meet here; an existing one keeps its node, so wrappers of it see
    // the new text.
    SetNodeText(dom.Tree(), attribute, text, Op::SetAttribute);
}

void CsXmlElement::RemoveAttribute(const CString& name) {
    const DomNode& dom = Dom(Op::RemoveAttribute);
    // A real attribute takes precedence. A name that is neither an attribute nor a declaration is
    // ignored without an error.
    if (xmlNode* attribute = FindAttributeNode(dom.Node(), name.ToUtf8()))
        DetachNode(dom.Tree(), attribute);
    else if (const auto prefix = DeclaredPrefix(name.ToUtf8()))
        RemoveDeclaration(dom.Node(), *prefix);
}

void CsXmlElement::SetAttributeFloat(const CString& name, double value, int decimals) {
    // Here and in the setters below, a failure while setting names `SetAttribute` as its
    // operation, and the name "xmlns" would declare a namespace.
    SetAttribute(name, FormatXmlFloat(value, decimals));
}

void CsXmlElement::SetAttributeInt(const CString& name, int value) {
    SetAttribute(name, IntToText(value));
}

void CsXmlElement::SetAttributeString(const CString& name, const CString& value) {
    SetAttribute(name, CsText::RemoveControlChars(value));
}

void CsXmlElement::SetAttributeDate(const CString& name, const COleDateTime& value) {
    SetAttribute(name, FormatXmlDate(value));
}

void CsXmlElement::SetAttributeDateTime(const CString& name, const COleDateTime& value) {
    SetAttribute(name, FormatIsoDateTime(value));
}

void CsXmlElement::SetAttributeDateTimeZone(const CString& name, const COleDateTime& value,
                                            const COleDateTimeSpan& zone) {
    SetAttribute(name, FormatXmlDateTimeZone(value, zone));
}

void CsXmlElement::SetAttributeTime(const CString& name, const COleDateTime& value) {
    SetAttribute(name, FormatXmlTime(value));
}

void CsXmlElement::SetAttributeCurrency(const CString& name, const COleCurrency& value) {
    SetAttribute(name, FormatXmlCurrency(value));
}

void CsXmlElement::SetAttributeBool(const CString& name, bool value) {
    SetAttribute(name, FormatXmlBool(value));
}

AttributePtr CsXmlElement::GetAttributeNode(const CString& name) const {
    const DomNode& dom = Dom(Op::GetAttributeNode);
    return std::make_shared<CsXmlAttribute>(dom.HandleOf(FindAttributeNode(dom.Node(), name.ToUtf8())));
}

AttributePtr CsXmlElement::SetAttributeNode(const AttributePtr& attribute) {
    DomNode& dom = Dom(Op::SetAttributeNode);
    DomNode& added = DomOf(attribute.get(), Op::SetAttributeNode);
    // An attribute has one parent at most. This also refuses one that already sits on this very
    // element; `RemoveAttributeNode` frees it for use elsewhere.
    if (added.Node()->parent)
        Fail(Op::SetAttributeNode, u8"Atribut už patří některému elementu.");
    // The match is by name with prefix. The old attribute must go before the new one is attached,
    // or the element would hold the name twice.
    xmlNode* replaced = FindAttributeNode(dom.Node(), QualifiedName(added.Node()));
    if (replaced)
        DetachNode(dom.Tree(), replaced);
    AttachAttribute(dom, added);
    return std::make_shared<CsXmlAttribute>(dom.HandleOf(replaced));
}

AttributePtr CsXmlElement::RemoveAttributeNode(const AttributePtr& attribute) {
    const DomNode& dom = Dom(Op::RemoveAttributeNode);
    xmlNode* removed = DomOf(attribute.get(), Op::RemoveAttributeNode).Node();
    // The check compares nodes, not wrappers, so another wrapper of the same attribute is
    // accepted.
    if (removed->parent != dom.Node())
        Fail(Op::RemoveAttributeNode, u8"Atribut nepatří tomuto elementu.");
    DetachNode(dom.Tree(), removed);
    return std::make_shared<CsXmlAttribute>(dom.HandleOf(removed));
}

} // namespace kavina::CsXml
