#pragma once

#include "toolkit/xml/dom/tree.h"

/// Changes to a tree. libxml2's own calls are of no use for most: they merge adjacent texts and free
/// nodes that a wrapper may still hold. A change that is refused changes nothing.
namespace kavina::CsXml {

/// `before` is a child of `parent`, or null for the end.
void InsertNode(DomNode& parent, DomNode& child, xmlNode* before, enOperation operation);
void ReplaceNode(DomNode& parent, DomNode& child, xmlNode* oldChild, enOperation operation);
/// Takes a child or an attribute out of its place; the tree keeps it.
void DetachNode(DomTree& tree, xmlNode* node);
/// Fails unless `node` is a child of `parent`.
void RequireChild(const DomNode& parent, const xmlNode* node, enOperation operation);

void SetNodeText(DomTree& tree, xmlNode* node, const std::string& utf8, enOperation operation);

/// `name` has its prefix. Null when there is none.
xmlNode* FindAttributeNode(const xmlNode* element, std::string_view name);
/// The attribute has no element, and the element none of its name.
void AttachAttribute(DomNode& element, DomNode& attribute);

} // namespace kavina::CsXml
