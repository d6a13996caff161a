/*
 * Ties the lifetime of an ODBC handle to a C++ object and turns failed calls into CsDaoException.
 * Return codes go through Check, which fetches the first diagnostic record, has Classify map its
 * SQLSTATE to a DaoError and masks the passwords in the message. OdbcText lends a QString's own
 * UTF-16 buffer to ODBC, and FromOdbcText copies text back.
 */
#include "platform/data/odbc/odbc_handle.h"

#include "kavina/dao_exception.h"
#include "platform/values/passwords.h"

#include <array>

namespace kavina {

namespace {

// The casts in OdbcText and FromOdbcText hold only while both units have one size; where SQLWCHAR
// has 4 bytes they would misread the text.
static_assert(sizeof(SQLWCHAR) == sizeof(QChar));

/// By the start of the SQLSTATE: PostgreSQL's own, and those of ODBC.
constexpr std::pair<const char*, DaoError> kStates[] = {
    {"42703", DaoError::UnknownColumn}, {"42S22", DaoError::UnknownColumn},
    {"07002", DaoError::UnknownColumn}, {"42P01", DaoError::UnknownTable},
    {"42S02", DaoError::UnknownTable},  {"42601", DaoError::Syntax},
    {"42000", DaoError::Syntax},        {"42P07", DaoError::AlreadyExists},
    {"42S01", DaoError::AlreadyExists}, {"25006", DaoError::ReadOnly},
    {"55P03", DaoError::Locked},        {"40P01", DaoError::Locked},
    {"28", DaoError::WrongPassword},    {"08", DaoError::ConnectionFailed},
    {"IM", DaoError::ConnectionFailed},
};

DaoError Classify(const CString& state, const CString& message) {
    // PostgreSQL's driver has one state for a refused password and for a server that is down. The server
    // may speak Czech.
    if (state == "08001" && (message.Contains("password") || message.Contains("hesl")))
        return DaoError::WrongPassword;
    // "Table.Column" with a table that the query does not read.
    if (state == "42P01" && message.Contains("FROM-clause"))
        return DaoError::UnknownColumn;
    // A short entry covers a whole class: 28P01 meets "28" and becomes WrongPassword, while 22012
    // meets none and falls through to Other.
    for (const auto& [start, error] : kStates) {
        if (state.StartsWith(start))
            return error;
    }
    return DaoError::Other;
}

} // namespace

CsOdbcHandle::CsOdbcHandle(SQLSMALLINT type, const CsOdbcHandle* parent) : m_type(type) {
    const SQLRETURN result = SQLAllocHandle(type, parent ? parent->Get() : SQL_NULL_HANDLE, &m_handle);
    (parent ? parent : this)->Check(result);
}

CsOdbcHandle::~CsOdbcHandle() {
    // ODBC refuses to free a connection that is still connected. The result is ignored, because
    // the connection may never have been made.
    if (m_type == SQL_HANDLE_DBC)
        SQLDisconnect(m_handle);
    SQLFreeHandle(m_type, m_handle);
}

bool CsOdbcHandle::Check(SQLRETURN result) const {
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
        return result != SQL_NO_DATA;

    std::array<SQLWCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLWCHAR, 2048> text{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(m_type, m_handle, 1, state.data(), &nativeError, text.data(),
                                      text.size() - 1, &length)))
        throw CsDaoException(DaoError::Other, u8"Ovladač ODBC ohlásil chybu bez popisu.");
    const CString message = FromOdbcText(text.data()).Trimmed();
    throw CsDaoException(Classify(FromOdbcText(state.data()), message), MaskPasswords(message));
}

SQLWCHAR* OdbcText(QString& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

CString FromOdbcText(const SQLWCHAR* text) {
    return CString::FromQString(QString(reinterpret_cast<const QChar*>(text)));
}

} // namespace kavina
