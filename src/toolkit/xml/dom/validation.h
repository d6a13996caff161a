#pragma once

#include "toolkit/xml/dom/sources.h"

#include <libxml/xmlschemas.h>

#include <optional>

namespace kavina::CsXml {

/// The state behind `CsXmlSchemaCollection`: the schemas' texts, and all of them compiled into one.
class SchemaSet {
public:
    struct Entry {
        CString namespaceUri;
        Source source; ///< Without bytes for a namespace that has no schema.
    };

    const std::vector<Entry>& Entries() const { return m_entries; }
    /// Null when there is no schema.
    xmlSchema* Compiled() const { return m_compiled.get(); }

    /// Each of these changes nothing when it fails.
    void Add(const CString& namespaceUri, const CString& location, enOperation operation);
    void Add(Entry entry, enOperation operation);
    void Assign(std::vector<Entry> entries, enOperation operation);

private:
    std::vector<Entry> m_entries;
    std::unique_ptr<xmlSchema, CsFreeWith<xmlSchemaFree>> m_compiled;
};

/// Checks a DTD that lies wholly in the document, and the schemas. Nothing when there is neither.
std::optional<CsXmlParseError> ValidateDoc(xmlDoc& doc, const SchemaSet* schemas);

} // namespace kavina::CsXml
