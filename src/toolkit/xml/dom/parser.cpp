/*
 * Turns bytes into a document tree, or into an error that knows its place in the source.
 * `LoadInto` goes through `ParseWith`, which applies the document's settings before the parse
 * (size, DTD, white space) and to its result (depth, schema), and then replaces the tree whether
 * or not that worked. `Parse` does the reading, with its own handlers for DTD and entities. The
 * pseudo-attributes of an XML declaration are split and stored here as well.
 */
#include "toolkit/xml/dom/parser.h"

#include "toolkit/xml/dom/validation.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <limits>

namespace kavina::CsXml {

namespace {

// `XML_PARSE_NODICT` gives each name its own allocation, which `DomNode::MoveTo` relies on: a name
// from a dictionary would die with its old document. `XML_PARSE_BIG_LINES` keeps line numbers
// above 65535 for error messages.
constexpr int kParseFlags =
    XML_PARSE_NOENT | XML_PARSE_DTDATTR | XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_BIG_LINES;

/// An external entity stays undeclared, so a reference to it is an error. An external part of the DTD is
/// taken as empty.
void DeclareInternalEntity(void* parser, const xmlChar* name, int type, const xmlChar*, const xmlChar*,
                           xmlChar* content) {
    // An external parameter entity becomes an internal one with this text, so a reference to it
    // expands to nothing instead of being an error.
    xmlChar empty[] = "";
    if (type == XML_INTERNAL_GENERAL_ENTITY || type == XML_INTERNAL_PARAMETER_ENTITY)
        xmlSAX2EntityDecl(parser, name, type, nullptr, nullptr, content);
    else if (type == XML_EXTERNAL_PARAMETER_ENTITY)
        xmlSAX2EntityDecl(parser, name, XML_INTERNAL_PARAMETER_ENTITY, nullptr, nullptr, empty);
}

void RefuseDtd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    *static_cast<CsXmlParseError*>(parser->_private) = {
        XML_ERR_DOCTYPE_NOT_FINISHED,
        u8"Deklarace typu dokumentu (DTD) není povolena.",
        {.line = xmlSAX2GetLineNumber(parser), .linePos = xmlSAX2GetColumnNumber(parser)}};
    xmlStopParser(parser);
}

CsXmlParseError WithSource(const CsXmlParseError& error, std::string_view bytes) {
    std::size_t start = 0;
    // Each round steps past one line feed. When none is left, `start` becomes the size and the
    // loop ends.
    for (int line = 1; line < error.GetLine() && start < bytes.size(); ++line)
        start = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
    const std::string line(bytes.substr(start, bytes.find_first_of("\r\n", start) - start));
    const std::size_t position = std::min(start + std::max(error.GetLinePos() - 1, 0), bytes.size());
    return {error.GetErrorCode(),
            error.GetReason(),
            {.url = error.GetUrl(),
             .srcText = xmlCheckUTF8(XmlChars(line)) ? CString::FromUtf8(line) : CString(line),
             .line = error.GetLine(),
             .linePos = error.GetLinePos(),
             .filePos = static_cast<int>(position)}};
}

bool IsCharacterData(const xmlNode* node) {
    return node && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE);
}

void DropBlankTexts(xmlNode* element) {
    // The nearest `xml:space` on the element or an ancestor decides, so a child can turn the
    // effect off again.
    const bool preserve = xmlNodeGetSpacePreserve(element) == 1;
    for (xmlNode *child = element->children, *next = nullptr; child; child = next) {
        // Taken now because the child may be freed below. A blank text goes unless it stands
        // between two pieces of character data, such as two CDATA sections, where it is part of
        // the content.
        next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            DropBlankTexts(child);
        } else if (!preserve && child->type == XML_TEXT_NODE && xmlIsBlankNode(child) &&
                   !(IsCharacterData(child->prev) && IsCharacterData(next))) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
    }
}

// An element without child elements counts as 1. The recursion is bounded by the parser's own
// nesting limit, which `kParseFlags` does not lift.
int DepthOf(xmlNode* element) {
    int below = 0;
    for (xmlNode* child = xmlFirstElementChild(element); child; child = xmlNextElementSibling(child))
        below = std::max(below, DepthOf(child));
    return below + 1;
}

CsXmlParseError TooLarge() {
    return {XML_ERR_INTERNAL_ERROR, u8"Dokument je příliš velký nebo příliš hluboce vnořený.", {}};
}

ParseResult ParseWith(const DocumentSettings& settings, std::string_view bytes, ParseOptions options) {
    constexpr std::size_t kKibibyte = 1024;
    // A limit of 1 lets 1024 bytes through and refuses 1025; 0 sets no limit.
    if (settings.maxKibibytes > 0 && bytes.size() > settings.maxKibibytes * kKibibyte)
        return {.error = TooLarge()};

    // The document's settings replace what the caller chose for these two; `encoding` and `url`
    // stay the caller's.
    options.prohibitDtd = settings.prohibitDtd;
    options.preserveWhiteSpace = settings.preserveWhiteSpace;
    ParseResult result = Parse(bytes, options);
    if (!result.doc)
        return result;
    if (settings.maxElementDepth > 0 &&
        DepthOf(xmlDocGetRootElement(result.doc.get())) > settings.maxElementDepth)
        return {.error = TooLarge()};
    // Only a verdict with a code other than 0 fails the load.
    if (settings.validateOnParse)
        if (auto verdict = ValidateDoc(*result.doc, settings.schemas.get());
            verdict && verdict->GetErrorCode() != 0)
            return {.error = WithSource(*verdict, bytes)};
    return result;
}

// The field owns its text, so the old one is freed and the new one copied. Empty text becomes
// null, which `MarkupOf` and `OutputFormat::Of` take as not stated.
void Assign(const xmlChar*& field, const CString& text) {
    xmlFree(const_cast<xmlChar*>(field));
    field = text.IsEmpty() ? nullptr : xmlStrdup(XmlChars(text.ToUtf8()));
}

} // namespace

ParseResult Parse(std::string_view bytes, const ParseOptions& options) {
    if (bytes.empty())
        return {.error = {XML_ERR_DOCUMENT_EMPTY, u8"Dokument je prázdný.", {.line = 1, .linePos = 1}}};
    // `xmlCtxtReadMemory` takes the length as an `int`.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {.error = TooLarge()};

    const LibraryMessages messages;
    const std::unique_ptr<xmlParserCtxt, CsFreeWith<xmlFreeParserCtxt>> parser(xmlNewParserCtxt());
    if (!parser)
        throw std::bad_alloc();
    CsXmlParseError refusal;
    // The handlers receive only the parser context, so this is how `RefuseDtd` reaches `refusal`.
    parser->_private = &refusal;
    // `XML_PARSE_DTDATTR` asks for the external subset; without this handler it is passed over.
    parser->sax->externalSubset = nullptr;
    parser->sax->entityDecl = DeclareInternalEntity;
    if (options.prohibitDtd)
        parser->sax->internalSubset = RefuseDtd;

    const bool forced = !options.encoding.empty();
    OwnedDoc doc(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                                   options.url.empty() ? nullptr : options.url.c_str(),
                                   forced ? options.encoding.c_str() : nullptr,
                                   kParseFlags | (forced ? XML_PARSE_IGNORE_ENC : 0)));
    // Looked at first, because a refusal stops the parser and the library's own messages would not
    // give the reason.
    if (refusal.GetErrorCode() != 0)
        return {.error = WithSource(refusal, bytes)};
    // A document without a root is a failure too, so callers can use the root of a returned `doc`
    // without a check.
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return {.error = WithSource(messages.Error(), bytes)};
    if (!options.preserveWhiteSpace)
        DropBlankTexts(xmlDocGetRootElement(doc.get()));
    return {.doc = std::move(doc)};
}

bool LoadInto(DomDocument& document, std::string_view bytes, ParseOptions options) {
    ParseResult result = ParseWith(document.settings, bytes, std::move(options));
    // Must be read before `doc` is moved out on the next line. A null `doc` makes `DomTree` create
    // an empty document, so a failed load also drops the old content.
    const bool loaded = result.doc != nullptr;
    document.tree = std::make_shared<DomTree>(std::move(result.doc));
    document.parseError = std::move(result.error);
    document.url.Clear();
    return loaded;
}

void FailLoad(DomDocument& document, CsXmlParseError error) {
    document.tree = std::make_shared<DomTree>();
    document.parseError = std::move(error);
}

// For `a="1" b='2'` the first round stores a and 1 and leaves `b='2'`; the second leaves nothing.
// Empty text gives an empty list, not `nullopt`.
std::optional<std::vector<std::pair<CString, CString>>> ParsePseudoAttributes(const CString& text) {
    std::vector<std::pair<CString, CString>> attributes;
    for (CString rest = text.Trimmed(); !rest.IsEmpty();) {
        const int equals = rest.Find('=');
        if (equals <= 0)
            return std::nullopt;
        const CString quoted = rest.Mid(equals + 1).TrimmedLeft();
        // The value ends at the next quote of the kind that opened it, so the other kind may stand
        // inside.
        const int end = quoted[0] == '"' || quoted[0] == '\'' ? quoted.Find(quoted[0], 1) : -1;
        if (end < 0)
            return std::nullopt;
        attributes.emplace_back(rest.Left(equals).Trimmed(), quoted.Mid(1, end - 1));
        rest = quoted.Mid(end + 1).TrimmedLeft();
    }
    return attributes;
}

bool SetDeclaration(xmlDoc& doc, const CString& data) {
    // libxml2 uses -2 for a declaration without the flag and -1 for no declaration at all.
    constexpr int kStandaloneNotStated = -2;
    const auto attributes = ParsePseudoAttributes(data);
    if (!attributes || attributes->empty() || attributes->front().first != "version")
        return false;
    CString encoding;
    int standalone = kStandaloneNotStated;
    // `version` must come first; the others may follow in either order. Everything is checked
    // before the first `Assign`, so bad data leaves `doc` unchanged.
    for (const auto& [name, value] : *attributes | std::views::drop(1)) {
        if (name == "encoding")
            encoding = value;
        else if (name == "standalone" && (value == "yes" || value == "no"))
            standalone = value == "yes";
        else
            return false;
    }
    Assign(doc.version, attributes->front().second);
    Assign(doc.encoding, encoding);
    doc.standalone = standalone;
    return true;
}

} // namespace kavina::CsXml
