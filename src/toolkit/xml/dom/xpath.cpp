/*
 * Evaluates XPath expressions and returns pointers to nodes that still belong to the tree.
 * `Select` registers the prefixes from the document's `selectionNamespaces` before it evaluates.
 * `SelectFirst` and `SelectTarget` build on it, so its failures reach their callers too.
 */
#include "toolkit/xml/dom/xpath.h"

#include "toolkit/xml/dom/namespaces.h"
#include "toolkit/xml/dom/parser.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace kavina::CsXml {

namespace {

void RegisterPrefixes(xmlXPathContext* context, const CString& declarations) {
    const auto attributes = ParsePseudoAttributes(declarations);
    // Declarations that do not parse register nothing, so an expression that uses one of their
    // prefixes fails in the evaluation.
    if (!attributes)
        return;
    for (const auto& [name, uri] : *attributes)
        if (const auto prefix = DeclaredPrefix(name.ToUtf8()))
            xmlXPathRegisterNs(context, XmlChars(*prefix), XmlChars(uri.ToUtf8()));
}

} // namespace

std::vector<xmlNode*> Select(const DomNode& from, const CString& path, enOperation operation) {
    const LibraryMessages messages;
    const std::unique_ptr<xmlXPathContext, CsFreeWith<xmlXPathFreeContext>> context(
        xmlXPathNewContext(from.Tree().Doc()));
    if (!context)
        throw std::bad_alloc();
    RegisterPrefixes(context.get(), from.Document()->settings.selectionNamespaces);

    const std::unique_ptr<xmlXPathObject, CsFreeWith<xmlXPathFreeObject>> result(
        xmlXPathNodeEval(from.Node(), XmlChars(ToUtf8(path, operation)), context.get()));
    // libxml2 returns null for an expression that it cannot compile or evaluate; the reason is in
    // the collected messages.
    if (!result)
        Fail(operation, messages.Error().GetReason() + ": " + path);
    if (result->type != XPATH_NODESET)
        Fail(operation, u8"Výraz nevybírá uzly: " + path);
    // This also covers a null set, so it must stay ahead of the span, which reads through the
    // pointer.
    if (xmlXPathNodeSetIsEmpty(result->nodesetval))
        return {};

    const std::span nodes(result->nodesetval->nodeTab, result->nodesetval->nodeNr);
    // Nodes of the namespace axis are copies that go with the result.
    if (std::ranges::any_of(nodes, [](const xmlNode* node) { return node->type == XML_NAMESPACE_DECL; }))
        throw CsXmlException(enOperation::WrapDomNode);
    // Only the pointers are copied: the set's array goes with `result`, the tree's nodes stay.
    return {nodes.begin(), nodes.end()};
}

xmlNode* SelectFirst(const DomNode& from, const CString& path, enOperation operation) {
    const std::vector<xmlNode*> nodes = Select(from, path, operation);
    return nodes.empty() ? nullptr : nodes.front();
}

xmlNode* SelectTarget(const DomNode& from, const CString& path, enOperation operation) {
    return path.IsEmpty() ? from.Node() : SelectFirst(from, path, operation);
}

} // namespace kavina::CsXml
