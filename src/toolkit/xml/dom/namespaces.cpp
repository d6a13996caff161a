/*
 * Makes the names in a subtree agree with the declarations in scope at their place. A walk sends
 * each name one of three ways: one with a namespace is pointed at a matching declaration or gets a
 * new one, one with a merely written prefix is bound if that prefix is declared, and an element
 * with neither is kept out of a default namespace. Changing or removing a declaration edits the
 * element's own list first and then runs the same walk.
 */
#include "toolkit/xml/dom/namespaces.h"

#include "toolkit/xml/dom/tree.h"

namespace kavina::CsXml {

namespace {

// The search covers the ancestors too, so the new prefix hides nothing: with ns1 in scope it takes
// ns2.
xmlNs* DeclareUnderFreePrefix(xmlNode* element, const xmlChar* uri) {
    for (int number = 1;; ++number) {
        const std::string prefix = "ns" + std::to_string(number);
        if (!xmlSearchNs(element->doc, element, XmlChars(prefix)))
            return xmlNewNs(element, uri, XmlChars(prefix));
    }
}

/// `named` is the element or one of its attributes.
void KeepNamespace(xmlNode* element, xmlNode* named) {
    const xmlNs& wanted = *named->ns;
    xmlNs* inScope = xmlSearchNs(element->doc, element, wanted.prefix);
    if (inScope && xmlStrEqual(inScope->href, wanted.href)) {
        named->ns = inScope;
        return;
    }
    // An attribute must not take over a prefix that its element or a neighbour may be using.
    xmlNs* added = inScope && named != element ? nullptr : xmlNewNs(element, wanted.href, wanted.prefix);
    // `xmlNewNs` also gives null when the element itself already declares the prefix, perhaps for
    // another URI.
    named->ns = added ? added : DeclareUnderFreePrefix(element, wanted.href);
}

void BindWrittenPrefix(xmlNode* element, xmlNode* named) {
    const std::string name(View(named->name));
    const std::size_t colon = name.find(':');
    // When the prefix is not declared, the name stays as written, so a later walk can still bind
    // it.
    if (xmlNs* ns = xmlSearchNs(element->doc, element, XmlChars(name.substr(0, colon)))) {
        named->ns = ns;
        xmlNodeSetName(named, XmlChars(name.substr(colon + 1)));
    }
}

void StayOutOfDefaultNamespace(xmlNode* element) {
    const xmlNs* inScope = xmlSearchNs(element->doc, element, nullptr);
    if (inScope && !View(inScope->href).empty())
        xmlNewNs(element, XmlChars(""), nullptr);
}

void ReconcileName(xmlNode* element, xmlNode* named) {
    if (named->ns)
        KeepNamespace(element, named);
    else if (xmlStrchr(named->name, ':'))
        BindWrittenPrefix(element, named);
    else if (named == element)
        StayOutOfDefaultNamespace(element);
}

std::string_view PrefixOf(const xmlNode* element) {
    if (element->ns)
        return View(element->ns->prefix);
    const std::string_view name = View(element->name);
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? "" : name.substr(0, colon);
}

} // namespace

// An element is visited before its attributes and children, so a declaration added to it is
// already in scope for them.
void ReconcileNamespaces(xmlNode* node) {
    ForEachNode(node, [](xmlNode* named) {
        if (named->type == XML_ELEMENT_NODE)
            ReconcileName(named, named);
        else if (named->type == XML_ATTRIBUTE_NODE && named->parent)
            ReconcileName(named->parent, named);
    });
}

std::optional<std::string> DeclaredPrefix(const std::string& attributeName) {
    constexpr std::string_view kStart = "xmlns:";
    if (attributeName == "xmlns")
        return "";
    if (attributeName.starts_with(kStart))
        return attributeName.substr(kStart.size());
    return std::nullopt;
}

xmlNs* FindDeclaration(const xmlNode* element, const std::string& prefix) {
    xmlNs* ns = element->nsDef;
    while (ns && View(ns->prefix) != prefix)
        ns = ns->next;
    return ns;
}

bool DeclareNamespace(xmlNode* element, const std::string& prefix, const std::string& uri) {
    // Only the default namespace can be undeclared by an empty URI; `xml` and `xmlns` are
    // reserved.
    if (prefix == "xml" || prefix == "xmlns" || (uri.empty() && !prefix.empty()))
        return false;
    xmlNs* ns = FindDeclaration(element, prefix);
    if (ns) {
        xmlFree(const_cast<xmlChar*>(ns->href));
        ns->href = xmlStrdup(XmlChars(uri));
    } else {
        ns = xmlNewNs(element, XmlChars(uri), prefix.empty() ? nullptr : XmlChars(prefix));
    }
    // The element follows a declaration of its own prefix. A prefix that is only written in the
    // name is left to the walk below, which also cuts it off the name.
    if (PrefixOf(element) == prefix && (element->ns || prefix.empty()))
        element->ns = uri.empty() ? nullptr : ns;
    ReconcileNamespaces(element);
    return true;
}

void RemoveDeclaration(xmlNode* element, const std::string& prefix) {
    xmlNs* ns = FindDeclaration(element, prefix);
    if (!ns)
        return;
    xmlNs** link = &element->nsDef;
    while (*link != ns)
        link = &(*link)->next;
    *link = ns->next;
    // Must come before the free: names may still point at `ns`, and `KeepNamespace` reads its URI
    // and prefix to declare it again.
    ReconcileNamespaces(element);
    xmlFreeNs(ns);
}

} // namespace kavina::CsXml
