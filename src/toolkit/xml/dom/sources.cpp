/*
 * Reads XML from local files, for a caller directly or for libxml2 when it follows a reference.
 * `ReferencedFiles` installs `Load` as the loader of the whole process; on the object's own thread
 * `Load` passes the URL to `Read`, which takes the provided bytes or the file, parses them and
 * returns plain markup. Calls from other threads go on to the former loader. The first failure is
 * kept, since the C library only sees a null.
 */
#include "toolkit/xml/dom/sources.h"

#include "platform/system/file.h"
#include "platform/system/native_path.h"
#include "toolkit/files/paths.h"
#include "toolkit/xml/dom/parser.h"
#include "toolkit/xml/dom/serializer.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>

namespace kavina::CsXml {

namespace {

constexpr std::string_view kFileScheme = "file://";

// libxml2 has one loader for the whole process, and the host may use it on other threads meanwhile.
std::mutex g_loaderMutex;
xmlExternalEntityLoader g_outerLoader = nullptr;
// Null on a thread that has no `ReferencedFiles` of its own, which is how `Load` tells the callers
// apart.
thread_local ReferencedFiles* g_current = nullptr;

bool IsFileUrl(const CString& location) {
    return location.Lower().StartsWith("file:");
}

void RefuseOtherUrl(const CString& location) {
    // A drive has one letter, a scheme more.
    if (!IsFileUrl(location) && location.Find("://") > 1 && location.Find("://") + 1 == location.Find('/'))
        throw CsException(u8"Adresa '" + location + u8"' nevede k místnímu souboru.");
}

std::string Unescaped(const std::string& url) {
    return Take(reinterpret_cast<xmlChar*>(xmlURIUnescapeString(url.c_str(), 0, nullptr)));
}

CString PathOfReference(const std::string& url) {
    const CString text = CString::FromUtf8(url);
    RefuseOtherUrl(text);
    // The form that `ReadSource` builds. Cutting off the scheme keeps the leading slash of the
    // path.
    if (url.starts_with("file:///"))
        return FromNativePath(Unescaped(url.substr(kFileScheme.size())));
    return IsFileUrl(text) ? UrlToPath(text) : FromNativePath(Unescaped(url));
}

} // namespace

Source ReadSource(const CString& location) {
    RefuseOtherUrl(location);
    const CString path = IsFileUrl(location) ? UrlToPath(location) : location;
    const std::string native = std::filesystem::absolute(RequireNativePath(path)).string();
    // The slash is exempt from escaping, so relative references can still be resolved against the
    // URL.
    return {.url = std::string(kFileScheme) + Take(xmlURIEscapeStr(XmlChars(native), XmlChars("/"))),
            .bytes = ReadWholeFile(path)};
}

// The lock is held until after the destructor's body, so only one object at a time has its loader
// installed. Two must not nest on one thread: the second would lock a mutex that the thread
// already holds.
ReferencedFiles::ReferencedFiles() : m_lock(g_loaderMutex) {
    g_current = this;
    g_outerLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(Load);
}

ReferencedFiles::~ReferencedFiles() {
    xmlSetExternalEntityLoader(g_outerLoader);
    g_current = nullptr;
}

void ReferencedFiles::Provide(const Source& source) {
    // Stored unescaped, as `Read` looks it up, so `a%20b` and `a b` meet in one entry.
    m_provided[Unescaped(source.url)] = source.bytes;
}

std::string ReferencedFiles::Read(const std::string& url) const {
    const auto provided = m_provided.find(Unescaped(url));
    const ParseResult parsed =
        Parse(provided != m_provided.end() ? provided->second : ReadWholeFile(PathOfReference(url)));
    if (!parsed.doc)
        throw CsException(CString::FromUtf8(url) + ": " + parsed.error.Describe());
    // Markup of the root alone has no DTD, so it leaves the library no external entity to load.
    return MarkupOf(xmlDocGetRootElement(parsed.doc.get()));
}

xmlParserInput* ReferencedFiles::Load(const char* url, const char* id, xmlParserCtxt* parser) {
    if (!g_current)
        return g_outerLoader(url, id, parser);
    try {
        const std::string name = url ? url : "";
        const std::string markup = g_current->Read(name);
        // The buffer takes a copy, so `markup` may end with this block.
        xmlParserInputBuffer* buffer = xmlParserInputBufferCreateMem(
            markup.data(), static_cast<int>(markup.size()), XML_CHAR_ENCODING_NONE);
        xmlParserInput* input = xmlNewIOInputStream(parser, buffer, XML_CHAR_ENCODING_NONE);
        // References inside this file are resolved against this name. The input frees it, hence
        // the copy.
        if (input)
            input->filename = reinterpret_cast<char*>(xmlStrdup(XmlChars(name)));
        return input;
    } catch (const std::exception& error) {
        // No exception may pass through the C library.
        if (g_current->m_failure.IsEmpty())
            g_current->m_failure = CString::FromUtf8(error.what());
        return nullptr;
    }
}

} // namespace kavina::CsXml
