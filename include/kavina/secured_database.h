#pragma once

#include "kavina/database.h"

namespace kavina {

/// The environment variables that hold the installation's two database passwords.
inline constexpr const char* kFirstPasswordVariable = "KAVINA_DB_PASSWORD";
inline constexpr const char* kSecondPasswordVariable = "KAVINA_DB_PASSWORD2";

enum class PasswordMode { None = 0, First = 1, Second = 3 };

/// A connection that tries the installation's passwords when the database asks for one. A host opens its
/// own connection with it, so that a server's password need not be on a command line.
class KAVINA_API CDaoSecDatabase : public CsDaoDatabase {
public:
    using CsDaoDatabase::CsDaoDatabase;

    /// A password whose variable is not set is not tried. Throws the failure of the last attempt.
    void Open(const CString& name, bool exclusive = false, bool readOnly = false,
              const CString& connect = {}) override;

    /// The last Open needed one of those passwords.
    bool IsProtectedOpen() const { return m_protectedOpen; }

    /// Makes a new SQLite file and opens it. A password, an Access file and a server are unsupported.
    void CreateSecured(const CString& name, PasswordMode password);

private:
    bool m_protectedOpen = false;
};

} // namespace kavina
