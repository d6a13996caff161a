/*
 * Turns nodes back into text. `Serialize` is the strict way: it refuses control characters,
 * writes, and parses the outcome for a document or element again to prove that it loads.
 * `MarkupOf` skips these checks and puts the declaration on by hand. Both go through `Write`,
 * which works on a copy of a document or element, because it changes line ends, version and
 * standalone flag before saving.
 */
#include "toolkit/xml/dom/serializer.h"

#include "toolkit/xml/dom/parser.h"

#include <libxml/entities.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

namespace kavina::CsXml {

namespace {

bool IsTree(const xmlNode* node) {
    return node->type == XML_DOCUMENT_NODE || node->type == XML_ELEMENT_NODE;
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    CString bytes(text);
    bytes.Replace(CString(from), CString(to));
    return bytes.Bytes();
}

/// libxml2 writes each CR as "&#13;", which would survive the load. A CR LF is to load as one LF.
void WriteLineEndsPlainly(xmlNode* node) {
    if (node->type != XML_TEXT_NODE || View(node->content).find("\r\n") == std::string_view::npos)
        return;
    // In an attribute the saver writes a line feed as a character reference, so a single LF is
    // what loads again.
    if (node->parent->type == XML_ATTRIBUTE_NODE) {
        xmlNodeSetContent(node, XmlChars(Replaced(View(node->content), "\r\n", "\n")));
        return;
    }
    // Escaping turns each CR into a reference, and the replacement restores only those with an LF
    // behind them. In `a\r\nb\rc` the second CR keeps its reference.
    const std::string escaped = Take(xmlEncodeSpecialChars(node->doc, node->content));
    xmlNodeSetContent(node, XmlChars(Replaced(escaped, "&#13;\n", "\r\n")));
    // This name tells the saver to write the content as it is; otherwise the references would be
    // escaped a second time.
    node->name = xmlStringTextNoenc;
}

void RefuseControlCharacters(xmlNode* start, enOperation operation) {
    // Testing single bytes is enough in UTF-8, where the bytes of longer characters are all 128 or
    // more.
    const auto isControl = [](unsigned char byte) {
        return byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r';
    };
    ForEachNode(start, [&](const xmlNode* node) {
        if (node->type != XML_TEXT_NODE || std::ranges::none_of(View(node->content), isControl))
            return;
        const CString owner = node->parent ? CString::FromUtf8(QualifiedName(node->parent)) : "#text";
        Fail(operation, u8"Text uzlu '" + owner + u8"' obsahuje řídicí znak, který v XML být nesmí.");
    });
}

int Collect(void* bytes, const char* piece, int length) {
    static_cast<std::string*>(bytes)->append(piece, length);
    return length;
}

std::string Write(xmlNode* node, const OutputFormat& format, enOperation operation) {
    // Stays null for an attribute or a text, which `CopyAsDocument` would refuse; such a node is
    // written straight from its tree.
    OwnedDoc copy;
    if (IsTree(node)) {
        copy = CopyAsDocument(node, operation);
        ForEachNode(AsNode(copy.get()), WriteLineEndsPlainly);
        xmlFree(const_cast<xmlChar*>(copy->version));
        copy->version = xmlStrdup(XmlChars(format.version));
        copy->standalone = format.standalone;
    }

    std::string bytes;
    const LibraryMessages messages;
    const int flags =
        XML_SAVE_AS_XML | (format.declaration ? 0 : XML_SAVE_NO_DECL) | (format.indent ? XML_SAVE_FORMAT : 0);
    xmlSaveCtxt* saver = xmlSaveToIO(Collect, nullptr, &bytes, format.encoding.c_str(), flags);
    if (!saver)
        Fail(operation, messages.Error().GetReason());
    const long written = copy ? xmlSaveDoc(saver, copy.get()) : xmlSaveTree(saver, node);
    // Closing flushes the last bytes and frees the saver, so it stands first in the condition and
    // runs even when writing failed.
    if (xmlSaveClose(saver) < 0 || written < 0)
        Fail(operation, messages.Error().GetReason());
    return bytes;
}

} // namespace

OutputFormat OutputFormat::Of(const xmlDoc& doc) {
    OutputFormat format{.declaration = doc.standalone != DomTree::kNoDeclaration,
                        .standalone = doc.standalone};
    if (doc.version)
        format.version = View(doc.version);
    // Without a declaration the output could not name its encoding, so it stays UTF-8.
    if (format.declaration && doc.encoding)
        format.encoding = View(doc.encoding);
    return format;
}

std::string Serialize(xmlNode* node, const OutputFormat& format, enOperation operation) {
    // Done before writing, so that the message can name the node that holds the character.
    RefuseControlCharacters(node, operation);
    std::string bytes = Write(node, format, operation);
    // An attribute or a text is no document and could not pass the parse below.
    if (!IsTree(node))
        return bytes;
    // This finds the rest: no root, a name that the encoding lacks, nesting beyond the parser's limit.
    if (const ParseResult check = Parse(bytes, {.encoding = format.declaration ? "" : format.encoding});
        !check.doc)
        Fail(operation, check.error.GetReason());
    return bytes;
}

std::string MarkupOf(xmlNode* node) {
    std::string markup = Write(node, {}, enOperation::GetXml);
    // libxml2 puts a blank in front of an attribute.
    if (node->type == XML_ATTRIBUTE_NODE)
        markup.erase(0, 1);
    if (IsTree(node) && markup.ends_with('\n'))
        markup.pop_back();
    if (node->type != XML_DOCUMENT_NODE || node->doc->standalone == DomTree::kNoDeclaration)
        return markup;

    // The saver would convert the text to the encoding that it declares. Here the markup stays
    // UTF-8 while the declaration names the document's own encoding.
    const xmlDoc& doc = *node->doc;
    std::string declaration = "<?xml version=\"" + std::string(View(doc.version)) + '"';
    if (doc.encoding)
        declaration += " encoding=\"" + std::string(View(doc.encoding)) + '"';
    if (doc.standalone >= 0)
        declaration += doc.standalone != 0 ? " standalone=\"yes\"" : " standalone=\"no\"";
    return declaration + "?>\n" + markup;
}

OwnedDoc CopyAsDocument(xmlNode* node, enOperation operation) {
    if (!IsTree(node))
        Fail(operation, u8"Uzel není dokument ani element.");
    const LibraryMessages silence;
    const bool whole = node->type == XML_DOCUMENT_NODE;
    // For an element only the document's properties are copied, not its content.
    OwnedDoc copy(xmlCopyDoc(node->doc, whole));
    if (!copy)
        throw std::bad_alloc();
    // `xmlDocCopyNode` declares on the copy the namespaces that its names took from ancestors.
    if (!whole)
        xmlDocSetRootElement(copy.get(), xmlDocCopyNode(node, copy.get(), 1));
    return copy;
}

} // namespace kavina::CsXml
