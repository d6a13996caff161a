#pragma once

#include "toolkit/xml/dom/tree.h"

#include <optional>

namespace kavina::CsXml {

struct ParseOptions {
    bool prohibitDtd = false;
    bool preserveWhiteSpace = true;
    /// When given, it holds over the declaration.
    std::string encoding;
    /// What relative references of a schema or stylesheet start from.
    std::string url;
};

struct ParseResult {
    OwnedDoc doc; ///< Null on failure.
    CsXmlParseError error;
};

/// The only place that parses. It expands internal entities and reads nothing but `bytes`.
ParseResult Parse(std::string_view bytes, const ParseOptions& options = {});

/// Parses with the document's settings, validates if they ask for it, and replaces its content.
bool LoadInto(DomDocument& document, std::string_view bytes, ParseOptions options = {});
/// Leaves the document as after a load that failed.
void FailLoad(DomDocument& document, CsXmlParseError error);

/// Splits `a="1" b = '2'`. Nothing when the text has another form.
std::optional<std::vector<std::pair<CString, CString>>> ParsePseudoAttributes(const CString& text);

/// Takes the version, encoding and standalone flag from the data of a declaration. False for bad data.
[[nodiscard]] bool SetDeclaration(xmlDoc& doc, const CString& data);

} // namespace kavina::CsXml
