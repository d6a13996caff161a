/*
 * Turns a parse error into one message, with the line number when known.
 */
#include "toolkit/xml/parse_error.h"

#include "platform/values/number_text.h"

namespace kavina::CsXml {

CString CsXmlParseError::Describe() const {
    return GetLine() > 0 ? u8"Řádek " + IntToText(GetLine()) + ": " + m_reason : m_reason;
}

} // namespace kavina::CsXml
