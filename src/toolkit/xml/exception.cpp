/*
 * Builds the exception text from the operation's number and, if there is one, the description on a
 * second line.
 */
#include "toolkit/xml/exception.h"

#include "platform/values/number_text.h"

namespace kavina::CsXml {

namespace {

CString MessageOf(enOperation operation, const CString& description) {
    const CString message =
        u8"Chyba při zpracování XML (operace " + IntToText(static_cast<int>(operation)) + ").";
    return description.IsEmpty() ? message : message + '\n' + description;
}

} // namespace

// The base class is initialised first, so the message is built before `description` is moved into
// its member.
CsXmlException::CsXmlException(enOperation operation, enResult result, CString source, CString description)
    : CsException(MessageOf(operation, description)), m_operation(operation), m_result(result),
      m_source(std::move(source)), m_description(std::move(description)) {}

} // namespace kavina::CsXml
