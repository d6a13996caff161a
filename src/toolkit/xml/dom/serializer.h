#pragma once

#include "toolkit/xml/dom/library.h"

namespace kavina::CsXml {

struct OutputFormat {
    /// What the document itself declares.
    static OutputFormat Of(const xmlDoc& doc);

    bool declaration = false;
    std::string version = "1.0";
    std::string encoding = "UTF-8";
    int standalone = -1; ///< 1 is "yes", 0 is "no"; anything else is not stated.
    bool indent = false;
};

/// The bytes of a node. Fails rather than give what would not load again.
std::string Serialize(xmlNode* node, const OutputFormat& format, enOperation operation);

/// The markup in UTF-8, whatever it holds.
std::string MarkupOf(xmlNode* node);

/// A copy of a document, or a document with a copy of an element as its root. Fails for other nodes.
OwnedDoc CopyAsDocument(xmlNode* node, enOperation operation);

} // namespace kavina::CsXml
