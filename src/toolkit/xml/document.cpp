/*
 * Moves a document between its stored form and the libxml2 tree, and creates the nodes and schema
 * links that belong to the document as a whole. The loads from memory and streams come down to
 * `LoadBytes`, which turns a parse failure into an exception, while `Load` and `LoadXml` return
 * false and leave the reason in the parse error. The saves serialize the whole tree first and then
 * hand the bytes to a file or a `CsBuffer`. Settings, parse error and URL live in the shared
 * `DomDocument`, not in this wrapper.
 */
#include "toolkit/xml/document.h"

#include "platform/system/file_writer.h"
#include "toolkit/xml/dom/editing.h"
#include "toolkit/xml/dom/parser.h"
#include "toolkit/xml/dom/serializer.h"
#include "toolkit/xml/dom/validation.h"
#include "toolkit/xml/value_text.h"

namespace kavina::CsXml {

namespace {

using Op = enOperation;

void LoadBytes(const DomNode& dom, std::string_view bytes) {
    // `LoadInto` has already recorded the parse error when it returns false, so the exception can
    // quote it and `GetParseError` still gives it afterwards.
    if (!LoadInto(*dom.Document(), bytes))
        throw CsXmlException(Op::Load, enResult::BadContent, "libxml2",
                             dom.Document()->parseError.Describe());
}

std::string BytesOf(const DomNode& dom) {
    return Serialize(dom.Node(), OutputFormat::Of(*dom.Tree().Doc()), Op::Save);
}

} // namespace

CsXmlDocument::CsXmlDocument()
    : CsXmlContainerNode(std::make_shared<DomNode>(std::make_shared<DomDocument>())) {}

DocumentPtr CsXmlDocument::Create() {
    return std::make_shared<CsXmlDocument>();
}

bool CsXmlDocument::Load(const CString& location) {
    DomDocument& document = *Dom(Op::Load).Document();
    // The guard runs on each way out, so the URL names the last location tried even when reading
    // or parsing failed.
    const CsScopeExit remember([&] { document.url = location; });
    Source source;
    try {
        source = ReadSource(location);
    } catch (const CsException& error) {
        // A source that cannot be read never reaches the parser, so the failure is recorded here
        // by hand with libxml2's code for a load error. Callers then find the reason in the same
        // place as for bad content.
        FailLoad(document, {XML_IO_LOAD_ERROR, error.GetErrorMessage(), {.url = location}});
        return false;
    }
    return LoadInto(document, source.bytes, {.url = source.url});
}

bool CsXmlDocument::LoadXml(const CString& text) {
    const DomNode& dom = Dom(Op::Load);
    // The text is converted to UTF-8 first, so the parser must be told so. If it followed a
    // declaration of windows-1250, it would decode the converted bytes a second time and spoil the
    // accented letters.
    if (!LoadInto(*dom.Document(), text.ToUtf8(), {.encoding = "UTF-8"}))
        return false;
    if (!dom.Tree().HasDeclaration())
        return true;
    // The parser was told to pass over the declared encoding, which a save needs.
    const int start = CString("<?xml").GetLength();
    // Passes on what lies between "<?xml" and "?>". For `<?xml version="1.0"?>` the start is 5 and
    // "?>" is found at 19, so 14 characters are taken: ` version="1.0"`. The result is ignored
    // because the content is already loaded.
    std::ignore = SetDeclaration(*dom.Tree().Doc(), text.Mid(start, text.Find("?>") - start));
    return true;
}

void CsXmlDocument::LoadFromBuffer(CsBuffer& buffer) {
    // The parser gets a view of a temporary string, which lives until the call ends.
    LoadBytes(Dom(Op::Load), buffer.GetBytes());
}

void CsXmlDocument::LoadFromByteArray(const std::vector<std::uint8_t>& bytes) {
    LoadBytes(Dom(Op::Load), {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void CsXmlDocument::LoadFromString(const CString& bytes) {
    LoadBytes(Dom(Op::Load), bytes.View());
}

void CsXmlDocument::LoadFromStream(std::istream& stream) {
    CsInputStreamBuffer buffer(stream);
    LoadFromBuffer(buffer);
}

CsXmlParseError CsXmlDocument::GetParseError() const {
    return Dom(Op::DocumentProperty).Document()->parseError;
}

CString CsXmlDocument::GetUrl() const {
    return Dom(Op::DocumentProperty).Document()->url;
}

void CsXmlDocument::Save(const CString& path) const {
    try {
        // The bytes are complete before the file is touched, so a tree that cannot be serialized
        // leaves the old file alone. Only file errors are reworded below; a serialization error
        // passes through as it is.
        WriteWholeFile(path, BytesOf(Dom(Op::Save)));
    } catch (const CsFileException& error) {
        Fail(Op::Save, error.GetErrorMessage());
    }
}

void CsXmlDocument::SaveToBuffer(CsBuffer& buffer) const {
    // Here too serialization comes first, so the caller's storage is unchanged when it fails. An
    // input stream buffer refuses the bytes and ends in this failure.
    if (!buffer.SetBytes(BytesOf(Dom(Op::Save))))
        Fail(Op::Save, u8"Výstup nelze zapsat.");
}

void CsXmlDocument::SaveToByteArray(std::vector<std::uint8_t>& bytes) const {
    CsCByteArrayBuffer buffer(bytes);
    SaveToBuffer(buffer);
}

void CsXmlDocument::SaveToString(CString& bytes) const {
    CsCStringBuffer buffer(bytes);
    SaveToBuffer(buffer);
}

void CsXmlDocument::SaveToStream(std::ostream& stream) const {
    CsOutputStreamBuffer buffer(stream);
    SaveToBuffer(buffer);
}

void CsXmlDocument::AddProcessingInstruction(const CString& target, const CString& data) {
    constexpr Op kOperation = Op::AddProcessingInstruction;
    xmlDoc* doc = Dom(kOperation).Tree().Doc();
    const bool isDeclaration = target == "xml";
    // "?>" would end the instruction early, so it is refused for both kinds. XML reserves the
    // target "xml" in any letter case: exactly "xml" goes to the declaration, "Xml" fails, and
    // "xml-stylesheet" is an ordinary instruction.
    if (data.Contains("?>") || (isDeclaration ? !SetDeclaration(*doc, data) : target.EqualsNoCase("xml")))
        Fail(kOperation, u8"Neplatná instrukce '" + target + ' ' + data + "'.");
    // The declaration is kept as properties of the document, so no node is added for it. Other
    // instructions go after the last child, which may be the root element.
    if (!isDeclaration)
        xmlAddChild(AsNode(doc), xmlNewDocPI(doc, XmlChars(ToName(target, kOperation)),
                                             XmlChars(ToUtf8(data, kOperation))));
}

void CsXmlDocument::AddXmlDeclaration(const CString& data) {
    AddProcessingInstruction("xml", data);
}

void CsXmlDocument::AddXmlDeclaration(double version, const CString& encoding) {
    AddXmlDeclaration(FormatXmlDeclaration(version, encoding));
}

ElementPtr CsXmlDocument::CreateElement(const CString& name) {
    const DomNode& dom = Dom(Op::CreateElement);
    // The tree owns the node from the start although nothing links to it, so dropping it without
    // inserting it is allowed.
    return std::make_shared<CsXmlElement>(dom.Adopt(
        xmlNewDocNode(dom.Tree().Doc(), nullptr, XmlChars(ToName(name, Op::CreateElement)), nullptr)));
}

AttributePtr CsXmlDocument::CreateAttribute(const CString& name) {
    const DomNode& dom = Dom(Op::CreateAttribute);
    return std::make_shared<CsXmlAttribute>(dom.Adopt(
        AsNode(xmlNewDocProp(dom.Tree().Doc(), XmlChars(ToName(name, Op::CreateAttribute)), nullptr))));
}

std::shared_ptr<CsXmlText> CsXmlDocument::CreateTextNode(const CString& text) {
    const DomNode& dom = Dom(Op::CreateTextNode);
    return std::make_shared<CsXmlText>(
        dom.Adopt(xmlNewDocText(dom.Tree().Doc(), XmlChars(ToUtf8(text, Op::CreateTextNode)))));
}

ElementPtr CsXmlDocument::GetDocumentElement() const {
    const DomNode& dom = Dom(Op::GetDocumentElement);
    return std::make_shared<CsXmlElement>(dom.HandleOf(xmlDocGetRootElement(dom.Tree().Doc())));
}

void CsXmlDocument::SetDocumentElement(const ElementPtr& element) {
    DomNode& dom = Dom(Op::SetDocumentElement);
    DomNode& root = DomOf(element.get(), Op::SetDocumentElement);
    // A document holds one root, so an existing one has to be named as the node that leaves; a
    // plain insert beside it would be refused. The old root stays usable as a loose node.
    if (xmlNode* old = xmlDocGetRootElement(dom.Tree().Doc()))
        ReplaceNode(dom, root, old, Op::SetDocumentElement);
    else
        InsertNode(dom, root, nullptr, Op::SetDocumentElement);
}

CString CsXmlDocument::GetDocTypeName() const {
    const xmlDtd* dtd = Dom(Op::GetDocTypeName).Tree().Doc()->intSubset;
    return dtd ? CString::FromUtf8(View(dtd->name)) : CString();
}

void CsXmlDocument::AddSchema(const CString& namespaceUri, const CString& location) {
    std::shared_ptr<SchemaSet>& schemas = Dom(Op::AddSchema).Document()->settings.schemas;
    // The set is made on first use; until then a null pointer means that no schemas are attached.
    if (!schemas)
        schemas = std::make_shared<SchemaSet>();
    schemas->Add(namespaceUri, location, Op::AddSchema);
}

void CsXmlDocument::SetSchemas(const CsXmlSchemaCollection& schemas) {
    // The set is shared, not copied, so a later `AddSchema` on this document also shows in the
    // collection given here.
    Dom(Op::SetSchemas).Document()->settings.schemas = schemas.m_schemas;
}

CsXmlSchemaCollection CsXmlDocument::GetNamespaces() const {
    using Entry = SchemaSet::Entry;
    const DomNode& dom = Dom(Op::GetNamespaces);
    const SchemaSet* attached = dom.Document()->settings.schemas.get();
    std::vector<Entry> entries = attached ? attached->Entries() : std::vector<Entry>();
    // Attached schemas come first, so a namespace that has one keeps its location. Those declared
    // in the tree follow in document order, each once, with the URI alone.
    ForEachNode(dom.Node(), [&](const xmlNode* node) {
        for (const xmlNs* ns = node->type == XML_ELEMENT_NODE ? node->nsDef : nullptr; ns; ns = ns->next) {
            const CString uri = CString::FromUtf8(View(ns->href));
            // `xmlns=""` removes the default namespace for a subtree and names none, so it is
            // passed over.
            if (!uri.IsEmpty() && std::ranges::find(entries, uri, &Entry::namespaceUri) == entries.end())
                entries.push_back({.namespaceUri = uri});
        }
    });
    // A new set receives the entries, so changing the result does not change what this document
    // validates against.
    auto namespaces = std::make_shared<SchemaSet>();
    namespaces->Assign(std::move(entries), Op::GetNamespaces);
    return CsXmlSchemaCollection(std::move(namespaces));
}

CsXmlParseError CsXmlDocument::Validate() const {
    const DomNode& dom = Dom(Op::Validate);
    // An empty result means there was nothing to check against, and it is reported as an error
    // instead of success.
    return ValidateDoc(*dom.Tree().Doc(), dom.Document()->settings.schemas.get())
        .value_or(CsXmlParseError(XML_DTD_NO_DTD, u8"Dokument nemá schéma ani DTD.", {}));
}

} // namespace kavina::CsXml
