#pragma once

#include "toolkit/xml/dom/library.h"

#include <optional>

/// Keeps each name in memory in the namespace that it will have when the saved file is loaded.
namespace kavina::CsXml {

/// After a subtree changed its place: points each name at a declaration in scope, adding what is missing.
/// A name that was only written with a prefix joins the namespace that the prefix now stands for.
void ReconcileNamespaces(xmlNode* node);

/// The prefix that an attribute of this name declares; empty for the default namespace.
std::optional<std::string> DeclaredPrefix(const std::string& attributeName);

/// These three concern the declarations on the element itself.
xmlNs* FindDeclaration(const xmlNode* element, const std::string& prefix);
/// False when the prefix cannot stand for that namespace.
[[nodiscard]] bool DeclareNamespace(xmlNode* element, const std::string& prefix, const std::string& uri);
/// A name that still needs the declaration gets it back.
void RemoveDeclaration(xmlNode* element, const std::string& prefix);

} // namespace kavina::CsXml
