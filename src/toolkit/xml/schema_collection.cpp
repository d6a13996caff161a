/*
 * Manages XML schemas by target namespace in a SchemaSet that copies of the collection share. The
 * methods reach the set through SetOf first, which refuses a collection that was built around a
 * null set.
 */
#include "toolkit/xml/schema_collection.h"

#include "toolkit/xml/document.h"
#include "toolkit/xml/dom/serializer.h"
#include "toolkit/xml/dom/tree.h"
#include "toolkit/xml/dom/validation.h"

namespace kavina::CsXml {

namespace {

constexpr enOperation kOperation = enOperation::SchemaCollection;

SchemaSet& SetOf(const std::shared_ptr<SchemaSet>& schemas) {
    if (!schemas)
        throw CsXmlException(kOperation, enResult::NoNode);
    return *schemas;
}

} // namespace

CsXmlSchemaCollection::CsXmlSchemaCollection() : m_schemas(std::make_shared<SchemaSet>()) {}

void CsXmlSchemaCollection::Add(const CString& namespaceUri, const CString& location) {
    SetOf(m_schemas).Add(namespaceUri, location, kOperation);
}

void CsXmlSchemaCollection::Add(const CString& namespaceUri, const DocumentPtr& schema) {
    const DomNode& dom = DomOf(schema.get(), kOperation);
    // The schema is stored as serialised bytes with its document's URL, so later edits to that
    // document do not reach the collection.
    Source source{.url = std::string(View(dom.Tree().Doc()->URL)),
                  .bytes = Serialize(dom.Node(), {}, kOperation)};
    SetOf(m_schemas).Add({namespaceUri, std::move(source)}, kOperation);
}

void CsXmlSchemaCollection::Remove(const CString& namespaceUri) {
    // This is a copy: the set is changed only by Assign below, and an unknown namespace leaves the
    // list as it was.
    std::vector<SchemaSet::Entry> entries = SetOf(m_schemas).Entries();
    std::erase_if(entries, [&](const SchemaSet::Entry& entry) { return entry.namespaceUri == namespaceUri; });
    m_schemas->Assign(std::move(entries), kOperation);
}

int CsXmlSchemaCollection::GetLength() const {
    return static_cast<int>(SetOf(m_schemas).Entries().size());
}

CString CsXmlSchemaCollection::GetNamespaceURI(int index) const {
    // GetLength also refuses a null set, so m_schemas can be used directly below.
    if (index < 0 || index >= GetLength())
        Fail(kOperation, u8"Index je mimo rozsah.");
    return m_schemas->Entries()[index].namespaceUri;
}

} // namespace kavina::CsXml
