#pragma once

#include "toolkit/xml/dom/tree.h"

namespace kavina::CsXml {

/// The matches in document order. Fails for a bad expression, and for one whose result is no set of nodes.
std::vector<xmlNode*> Select(const DomNode& from, const CString& path, enOperation operation);

/// Null when nothing matches.
xmlNode* SelectFirst(const DomNode& from, const CString& path, enOperation operation);

/// The node that a typed value's path names: an empty path is `from` itself.
xmlNode* SelectTarget(const DomNode& from, const CString& path, enOperation operation);

} // namespace kavina::CsXml
