/*
 * Compiles a set of XML schemas into one libxml2 schema and checks documents against it and
 * against their own DTD. Both `Add` overloads end in `Assign`, which works on locals and stores
 * the entries and the compiled schema together as its last step, so the two members still agree
 * when an earlier step throws. `ValidateDoc` borrows the compiled schema from the set and leaves
 * ownership there.
 */
#include "toolkit/xml/dom/validation.h"

#include "toolkit/text/escaping.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/dom/parser.h"

#include <libxml/valid.h>

namespace kavina::CsXml {

namespace {

// The root element must name the namespace that the entry is registered for: a schema with the
// target "urn:a" added under "urn:b" is refused. `Assign` does not make this check.
void RequireTargetNamespace(const SchemaSet::Entry& entry, enOperation operation) {
    const ParseResult parsed = Parse(entry.source.bytes);
    if (!parsed.doc)
        Fail(operation, parsed.error.Describe());
    const CString target = CString::FromUtf8(
        Take(xmlGetNoNsProp(xmlDocGetRootElement(parsed.doc.get()), XmlChars("targetNamespace"))));
    if (target != entry.namespaceUri)
        Fail(operation, u8"Schéma popisuje jiný jmenný prostor: '" + target + "'.");
}

/// libxml2 validates against one schema, so this one imports them all. Empty when there are none.
std::string ImportAll(const std::vector<SchemaSet::Entry>& entries, ReferencedFiles& files) {
    CString imports;
    int number = 0;
    // The bindings are a copy, so a URL made up below does not reach the caller's entries.
    for (auto [namespaceUri, source] : entries) {
        if (source.bytes.empty())
            continue;
        // Two entries without a URL become attached-schema-1 and attached-schema-2. The names must
        // differ, since each import points to its text by URL.
        if (source.url.empty())
            source.url = "attached-schema-" + std::to_string(++number);
        files.Provide(source);
        imports += "<import schemaLocation=\"" + CsText::XmlEscape(source.url) + '"';
        if (!namespaceUri.IsEmpty())
            imports += " namespace=\"" + CsText::XmlEscape(namespaceUri) + '"';
        imports += "/>";
    }
    if (imports.IsEmpty())
        return {};
    // XSD lets an import leave out its namespace only if the importing schema has a target
    // namespace, hence the one given here.
    return R"(<schema xmlns="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:kavina:schemas">)" +
           imports.ToUtf8() + "</schema>";
}

/// With an external part libxml2 would load it; and one that declares only entities describes nothing.
bool HasOwnDtd(const xmlDoc& doc) {
    const xmlDtd* dtd = doc.intSubset;
    return dtd && dtd->elements && !dtd->SystemID && !dtd->ExternalID;
}

bool MatchesDtd(xmlDoc& doc) {
    const std::unique_ptr<xmlValidCtxt, CsFreeWith<xmlFreeValidCtxt>> validator(xmlNewValidCtxt());
    return xmlValidateDocument(validator.get(), &doc) == 1;
}

bool MatchesSchema(xmlDoc& doc, xmlSchema* schema) {
    const std::unique_ptr<xmlSchemaValidCtxt, CsFreeWith<xmlSchemaFreeValidCtxt>> validator(
        xmlSchemaNewValidCtxt(schema));
    // Zero means valid here, whereas `xmlValidateDocument` reports a valid document as 1.
    return xmlSchemaValidateDoc(validator.get(), &doc) == 0;
}

} // namespace

void SchemaSet::Add(const CString& namespaceUri, const CString& location, enOperation operation) {
    Entry entry{.namespaceUri = namespaceUri};
    try {
        entry.source = ReadSource(location);
    } catch (const CsException& error) {
        Fail(operation, error.GetErrorMessage());
    }
    Add(std::move(entry), operation);
}

void SchemaSet::Add(Entry entry, enOperation operation) {
    RequireTargetNamespace(entry, operation);
    std::vector<Entry> entries = m_entries;
    // A namespace that is already present keeps its position and gets the new schema.
    if (const auto old = std::ranges::find(entries, entry.namespaceUri, &Entry::namespaceUri);
        old != entries.end())
        *old = std::move(entry);
    else
        entries.push_back(std::move(entry));
    Assign(std::move(entries), operation);
}

void SchemaSet::Assign(std::vector<Entry> entries, enOperation operation) {
    const LibraryMessages messages;
    ReferencedFiles files;
    decltype(m_compiled) compiled;
    if (const std::string all = ImportAll(entries, files); !all.empty()) {
        const std::unique_ptr<xmlSchemaParserCtxt, CsFreeWith<xmlSchemaFreeParserCtxt>> parser(
            xmlSchemaNewMemParserCtxt(all.data(), static_cast<int>(all.size())));
        compiled.reset(xmlSchemaParse(parser.get()));
        // This comes before the check of the result, because libxml2 only warns about an import
        // that it cannot load and may still return a schema.
        if (!files.GetFailure().IsEmpty())
            Fail(operation, files.GetFailure());
        if (!compiled)
            Fail(operation, messages.Error().Describe());
    }
    m_entries = std::move(entries);
    m_compiled = std::move(compiled);
}

std::optional<CsXmlParseError> ValidateDoc(xmlDoc& doc, const SchemaSet* schemas) {
    xmlSchema* schema = schemas ? schemas->Compiled() : nullptr;
    if (!schema && !HasOwnDtd(doc))
        return std::nullopt;
    const LibraryMessages messages;
    // The DTD goes first, and a failure there skips the schema.
    const bool valid = (!HasOwnDtd(doc) || MatchesDtd(doc)) && (!schema || MatchesSchema(doc, schema));
    // A default error means that the document was checked and is valid, while `nullopt` above
    // means that there was nothing to check against.
    return valid ? CsXmlParseError() : messages.Error();
}

} // namespace kavina::CsXml
