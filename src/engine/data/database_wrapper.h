#pragma once

#include "kavina/database.h"

#include <memory>

namespace kavina {

/// A document's hold on its database: its own connection, or one that the host lent. Moving it hands the
/// connection over.
class CDatabaseWrapper {
public:
    /// Holds the host's connection, which it never closes.
    void Attach(CsDaoDatabase& database);

    /// Opens a connection of its own, read-only and shared, trying the installation's passwords where one
    /// is needed. Throws CsDaoException and then keeps what it held.
    void Open(DatabaseEngine engine, const CString& name);

    /// Closes only a connection of its own.
    void Release();

    /// Null when it holds none.
    CsDaoDatabase* GetDatabase() const { return m_own ? m_own.get() : m_lent; }

    /// Without a connection these are None and empty. The name holds no password.
    DatabaseEngine GetEngine() const;
    CString GetName() const;
    std::vector<CString> GetQueryDefs() const;

private:
    std::unique_ptr<CsDaoDatabase> m_own;
    CsDaoDatabase* m_lent = nullptr;
};

} // namespace kavina
