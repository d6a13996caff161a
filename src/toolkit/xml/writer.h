#pragma once

#include "toolkit/xml/buffer.h"
#include "toolkit/xml/node.h"

namespace kavina::CsXml {

enum class enCanonicalMode { Inclusive10, Exclusive10, Inclusive11 };

/// Writes any node with its subtree, formatted or canonical. Every failure is `SerializeXml`.
struct CsXmlWriter {
    bool omitDeclaration = false;
    bool standalone = false;
    bool indent = true;
    CString encoding = "UTF-8";
    double version = 1.0;
    /// The canonical form is UTF-8 with comments and no declaration; of the above only `indent` counts.
    bool canonical = false;
    enCanonicalMode canonicalMode = enCanonicalMode::Inclusive10;

    void SerializeXml(const NodePtr& node, CsBuffer& buffer) const;
    void WriteToByteArray(const NodePtr& node, std::vector<std::uint8_t>& bytes) const;
    /// The bytes in `encoding`, not converted to code page 1250.
    CString WriteToString(const NodePtr& node) const;
};

} // namespace kavina::CsXml
