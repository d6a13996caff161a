#pragma once

#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/odbc_handle.h"

namespace kavina {

/// A login to a server. Every failure throws CsDaoException.
class CsOdbcLink {
public:
    /// Without a password of its own it takes that of a live link of the same name.
    CsOdbcLink(const CString& name, const CString& connect);
    ~CsOdbcLink();

    /// The connection string without its passwords.
    CString GetName() const { return m_attributes.ToTextWithoutPasswords(); }
    CString GetProductName() const;
    const CsOdbcHandle& GetHandle() const { return m_connection; }

    /// These send the statement as it stands.
    void Execute(const CString& statement) const;
    std::vector<std::vector<CString>> SelectTexts(const CString& query) const;

private:
    CsConnectionString m_attributes;
    CsOdbcHandle m_connection;
};

} // namespace kavina
