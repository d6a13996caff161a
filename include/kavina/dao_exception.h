#pragma once

#include "kavina/error.h"

#include <cstdint>

namespace kavina {

/// Why a database operation failed. The numbers are the same for every engine; they are shown to the user.
enum class DaoError : std::uint16_t {
    Other = 3000,
    AlreadyExists = 3012,
    NoCurrentRecord = 3021,
    FileNotFound = 3024,
    ReadOnly = 3027,
    WrongPassword = 3031,
    Locked = 3050,
    UnknownColumn = 3061,
    Syntax = 3075,
    UnknownTable = 3078,
    ConnectionFailed = 3151,
    Unsupported = 3251,
    UnknownStoredQuery = 3265,
    MalformedFile = 3343,
    NotOpen = 3420,
    ValueDoesNotFit = 3421,
};

/// The one failure of the data layer. Its description never holds a password: the connection masks it.
class KAVINA_API CsDaoException : public CsException {
public:
    CsDaoException(DaoError error, const CString& description) : CsException(description), m_error(error) {}

    DaoError GetError() const { return m_error; }
    int GetNumber() const { return static_cast<int>(m_error); }

    /// The number as a failure status of facility 10: 3061 is 0x800A0BF5.
    std::uint32_t GetStatus() const { return 0x800A0000U | static_cast<std::uint32_t>(m_error); }

    const CString& GetDescription() const { return GetErrorMessage(); }

private:
    DaoError m_error;
};

} // namespace kavina
