#pragma once

#include "toolkit/xml/node.h"

namespace kavina::CsXml {

class SchemaSet;

/// XML schemas, one for each target namespace; a schema without one goes under the empty text.
/// A copy is the same collection, so a document sees what is added after `SetSchemas`.
class CsXmlSchemaCollection {
public:
    CsXmlSchemaCollection();
    explicit CsXmlSchemaCollection(std::shared_ptr<SchemaSet> schemas) : m_schemas(std::move(schemas)) {}

    /// `location` is a path or a "file:" URL. The schema replaces the namespace's present one. One that
    /// cannot be read or compiled fails and changes nothing.
    void Add(const CString& namespaceUri, const CString& location);
    void Add(const CString& namespaceUri, const DocumentPtr& schema);
    void Remove(const CString& namespaceUri);

    int GetLength() const;
    CString GetNamespaceURI(int index) const;

private:
    friend class CsXmlDocument;

    std::shared_ptr<SchemaSet> m_schemas;
};

} // namespace kavina::CsXml
