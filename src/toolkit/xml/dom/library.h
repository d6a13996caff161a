#pragma once

#include "platform/values/scope.h"
#include "toolkit/xml/exception.h"
#include "toolkit/xml/parse_error.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <memory>

/// The headers of this folder speak libxml2, so only the sources of `CsXml` include them.
namespace kavina::CsXml {

using OwnedDoc = std::unique_ptr<xmlDoc, CsFreeWith<xmlFreeDoc>>;

[[noreturn]] void Fail(enOperation operation, const CString& description);

inline const xmlChar* XmlChars(const std::string& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.c_str());
}

/// Empty for null.
std::string_view View(const xmlChar* utf8);
/// Frees a text that libxml2 handed over.
std::string Take(xmlChar* utf8);
/// Fails for a zero byte, at which libxml2 would silently cut the text.
std::string ToUtf8(const CString& text, enOperation operation);
/// Fails unless it is a valid name of an element or attribute.
std::string ToName(const CString& name, enOperation operation);

/// While it lives, whatever libxml2 reports on this thread is collected here instead of printed.
class LibraryMessages {
public:
    LibraryMessages();
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    /// The first of the gravest messages. Its code is never 0, even when nothing was reported.
    CsXmlParseError Error() const;

    /// For messages that come as plain text; `self` is the collector.
    static void OnText(void* self, const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    static void OnError(void* self, xmlError* error);

    xmlStructuredErrorFunc m_outerHandler;
    void* m_outerContext;
    xmlGenericErrorFunc m_outerTextHandler;
    void* m_outerTextContext;

    xmlErrorLevel m_level = XML_ERR_NONE;
    CsXmlParseError m_error;
    std::string m_text;
};

} // namespace kavina::CsXml
