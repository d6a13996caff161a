#pragma once

#include "kavina/cstring.h"

#include <exception>

namespace kavina {

/// Base of every exception of the library; all are thrown by value. A subclass adds the code and the
/// place, so that no caller has to read the text.
class KAVINA_API CsException : public std::exception {
public:
    explicit CsException(const CString& message) : m_message(message), m_utf8(message.ToUtf8()) {}

    /// A Czech sentence for the user.
    const CString& GetErrorMessage() const { return m_message; }

    /// The same in UTF-8.
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    CString m_message;
    std::string m_utf8;
};

/// Abandons an operation whose failure the user has been told of already.
class KAVINA_API CsUserException : public CsException {
public:
    CsUserException() : CsException(u8"Operace byla přerušena.") {}
    /// With the message that the user was told.
    explicit CsUserException(const CString& told) : CsException(told) {}
};

} // namespace kavina
