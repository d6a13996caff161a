/*
 * Serialises a node into a CsBuffer, either in the configured output format or in canonical form.
 * SerializeXml does the work; the byte array and string methods only wrap their target in a buffer
 * and call it, so all three share the same settings and failures.
 */
#include "toolkit/xml/writer.h"

#include "toolkit/xml/dom/parser.h"
#include "toolkit/xml/dom/serializer.h"
#include "toolkit/xml/value_text.h"

#include <libxml/c14n.h>

namespace kavina::CsXml {

namespace {

constexpr enOperation kOperation = enOperation::SerializeXml;

// Canonical casts the mode straight to libxml2's number, so these values must stay equal.
static_assert(static_cast<int>(enCanonicalMode::Exclusive10) == XML_C14N_EXCLUSIVE_1_0 &&
              static_cast<int>(enCanonicalMode::Inclusive11) == XML_C14N_1_1);

void Store(CsBuffer& buffer, std::string_view bytes) {
    if (!buffer.SetBytes(bytes))
        Fail(kOperation, u8"Výstup nelze zapsat.");
}

std::string Canonical(std::string_view bytes, enCanonicalMode mode) {
    constexpr int kWithComments = 1;
    // xmlC14NDocDumpMemory needs a whole document, while the caller may pass a single element, so
    // the serialised text is parsed again.
    const ParseResult parsed = Parse(bytes);
    if (!parsed.doc)
        throw CsXmlException(kOperation, enResult::BadContent, "libxml2", parsed.error.Describe());
    const LibraryMessages messages;
    xmlChar* text = nullptr;
    if (xmlC14NDocDumpMemory(parsed.doc.get(), nullptr, static_cast<int>(mode), nullptr, kWithComments,
                             &text) < 0)
        throw CsXmlException(kOperation, enResult::BadContent, "libxml2", messages.Error().GetReason());
    return Take(text);
}

} // namespace

void CsXmlWriter::SerializeXml(const NodePtr& node, CsBuffer& buffer) const {
    xmlNode* start = DomOf(node.get(), kOperation).Node();
    if (canonical) {
        // Only the indent setting applies here: canonical XML has no declaration and is UTF-8 by
        // definition, so version, encoding and standalone are not consulted.
        Store(buffer, Canonical(Serialize(start, {.indent = indent}, kOperation), canonicalMode));
        return;
    }
    OutputFormat format{.declaration = !omitDeclaration,
                        .version = FormatXmlDouble(version, 1).Bytes(),
                        .encoding = encoding.ToUtf8(),
                        .indent = indent};
    // When the flag is off, the default of the format stays in place.
    if (standalone)
        format.standalone = 1;
    Store(buffer, Serialize(start, format, kOperation));
}

void CsXmlWriter::WriteToByteArray(const NodePtr& node, std::vector<std::uint8_t>& bytes) const {
    CsCByteArrayBuffer buffer(bytes);
    SerializeXml(node, buffer);
}

CString CsXmlWriter::WriteToString(const NodePtr& node) const {
    CString text;
    CsCStringBuffer buffer(text);
    SerializeXml(node, buffer);
    return text;
}

} // namespace kavina::CsXml
