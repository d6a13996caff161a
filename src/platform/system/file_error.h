#pragma once

#include "kavina/error.h"

#include <system_error>

namespace kavina {

/// A file could not be found, read or written. The message names the file and the cause.
class CsFileException : public CsException {
public:
    CsFileException(std::errc cause, const CString& path);

    /// With the cause that the last failed system call left in `errno`.
    static CsFileException FromErrno(const CString& path);

    std::errc GetCause() const { return m_cause; }
    const CString& GetPath() const { return m_path; }

private:
    std::errc m_cause;
    CString m_path;
};

/// A Czech sentence, such as "Soubor nebo složka neexistuje."
CString SystemErrorText(std::errc cause);

} // namespace kavina
