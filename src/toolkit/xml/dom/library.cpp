/*
 * Bridges libxml2's C conventions and the C++ around it: texts it allocated become `std::string`,
 * texts and names are checked before they reach it, and failures become exceptions. A
 * `LibraryMessages` installs itself as the handler of both error channels, gathers what is
 * reported, and gives the former handlers back at its end, so collectors nest like scopes.
 */
#include "toolkit/xml/dom/library.h"

#include <libxml/globals.h>
#include <libxml/parser.h>

#include <cstdarg>
#include <cstdio>

namespace kavina::CsXml {

void Fail(enOperation operation, const CString& description) {
    throw CsXmlException(operation, enResult::Failed, "libxml2", description);
}

std::string_view View(const xmlChar* utf8) {
    return utf8 ? reinterpret_cast<const char*>(utf8) : "";
}

std::string Take(xmlChar* utf8) {
    const CsScopeExit release([utf8] { xmlFree(utf8); });
    return std::string(View(utf8));
}

std::string ToUtf8(const CString& text, enOperation operation) {
    if (text.View().find('\0') != std::string_view::npos)
        Fail(operation, u8"Text obsahuje nulový znak.");
    return text.ToUtf8();
}

std::string ToName(const CString& name, enOperation operation) {
    std::string utf8 = ToUtf8(name, operation);
    // The 0 allows no blanks around the name. `a:b` passes; `a:b:c` and an empty name fail.
    if (xmlValidateQName(XmlChars(utf8), 0) != 0)
        Fail(operation, u8"Neplatný název '" + name + "'.");
    return utf8;
}

LibraryMessages::LibraryMessages() {
    xmlInitParser();
    m_outerHandler = xmlStructuredError;
    m_outerContext = xmlStructuredErrorContext;
    m_outerTextHandler = xmlGenericError;
    m_outerTextContext = xmlGenericErrorContext;
    xmlSetStructuredErrorFunc(this, OnError);
    xmlSetGenericErrorFunc(this, OnText);
}

LibraryMessages::~LibraryMessages() {
    xmlSetStructuredErrorFunc(m_outerContext, m_outerHandler);
    xmlSetGenericErrorFunc(m_outerTextContext, m_outerTextHandler);
}

CsXmlParseError LibraryMessages::Error() const {
    // A structured error wins. A mere warning counts only when no plain text came; otherwise the
    // text is reported.
    if (m_level >= XML_ERR_ERROR || (m_level != XML_ERR_NONE && m_text.empty()))
        return m_error;
    const CString text = CString::FromUtf8(m_text).Trimmed();
    return {XML_ERR_INTERNAL_ERROR, text.IsEmpty() ? CString(u8"Neznámá chyba.") : text, {}};
}

void LibraryMessages::OnError(void* self, xmlError* error) {
    auto& messages = *static_cast<LibraryMessages*>(self);
    // Only a graver level replaces the stored message: of a warning and two errors, the first
    // error stays.
    if (error->level <= messages.m_level)
        return;
    messages.m_level = error->level;
    messages.m_error = {error->code != 0 ? error->code : XML_ERR_INTERNAL_ERROR,
                        CString::FromUtf8(error->message ? error->message : "").Trimmed(),
                        {.url = CString::FromUtf8(error->file ? error->file : ""),
                         .line = error->line,
                         .linePos = error->int2}};
}

void LibraryMessages::OnText(void* self, const char* format, ...) {
    constexpr std::size_t kLongestText = 1000;
    std::string& text = static_cast<LibraryMessages*>(self)->m_text;
    // Checked before the piece is added, and a piece holds at most 999 characters, so the text
    // never exceeds 1998.
    if (text.size() >= kLongestText)
        return;
    std::array<char, kLongestText> piece{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(piece.data(), piece.size(), format, arguments);
    va_end(arguments);
    text += piece.data();
}

} // namespace kavina::CsXml
