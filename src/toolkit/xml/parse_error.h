#pragma once

#include "kavina/cstring.h"

namespace kavina::CsXml {

/// Why a document did not load or is not valid. The code is 0 when all is well.
class CsXmlParseError {
public:
    /// Lines and positions in a line count from 1, bytes in the file from 0. What is unknown is 0 or empty.
    struct Place {
        CString url;
        CString srcText;
        int line = 0;
        int linePos = 0;
        int filePos = 0;
    };

    CsXmlParseError() = default;
    CsXmlParseError(int code, CString reason, Place place)
        : m_code(code), m_reason(std::move(reason)), m_place(std::move(place)) {}

    int GetErrorCode() const { return m_code; }
    const CString& GetReason() const { return m_reason; }
    const CString& GetUrl() const { return m_place.url; }
    /// The line that holds the fault.
    const CString& GetSrcText() const { return m_place.srcText; }
    int GetLine() const { return m_place.line; }
    int GetLinePos() const { return m_place.linePos; }
    int GetFilePos() const { return m_place.filePos; }

    /// The reason with its line, for a message.
    CString Describe() const;

private:
    int m_code = 0;
    CString m_reason;
    Place m_place;
};

} // namespace kavina::CsXml
