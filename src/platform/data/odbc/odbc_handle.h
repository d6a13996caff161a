#pragma once

#include "kavina/cstring.h"

#include <QString>

#include <sql.h>
#include <sqlext.h>

namespace kavina {

/// Owns an ODBC environment, connection or statement, and must go before its parent does.
class CsOdbcHandle {
public:
    /// Only an environment has no parent.
    explicit CsOdbcHandle(SQLSMALLINT type, const CsOdbcHandle* parent = nullptr);
    ~CsOdbcHandle();
    CsOdbcHandle(const CsOdbcHandle&) = delete;
    CsOdbcHandle& operator=(const CsOdbcHandle&) = delete;

    SQLHANDLE Get() const { return m_handle; }

    /// Turns the failure of a call on this handle into CsDaoException. False for "no data".
    bool Check(SQLRETURN result) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

/// All text crosses as UTF-16, which no locale changes. Valid as long as the string is.
SQLWCHAR* OdbcText(QString& text);
CString FromOdbcText(const SQLWCHAR* text);

} // namespace kavina
