#include "kavina/secured_database.h"

#include "platform/data/odbc/connection_string.h"
#include "platform/data/sqlite/sqlite_connection.h"
#include "toolkit/files/paths.h"

#include <cstdlib>

namespace kavina {

void CDaoSecDatabase::Open(const CString& name, bool exclusive, bool readOnly, const CString& connect) {
    m_protectedOpen = false;
    std::vector<CString> attempts{connect};
    for (const char* variable : {kFirstPasswordVariable, kSecondPasswordVariable}) {
        if (const char* password = std::getenv(variable); password && *password)
            attempts.push_back(connect + CsConnectionString::PasswordClause(CString::FromUtf8(password)));
    }
    for (const CString& attempt : attempts) {
        try {
            CsDaoDatabase::Open(name, exclusive, readOnly, attempt);
            m_protectedOpen = &attempt != &attempts.front();
            return;
        } catch (const CsDaoException& error) {
            if (error.GetError() != DaoError::WrongPassword || &attempt == &attempts.back())
                throw;
        }
    }
}

void CDaoSecDatabase::CreateSecured(const CString& name, PasswordMode password) {
    const bool wantsPassword = password == PasswordMode::First || password == PasswordMode::Second;
    const bool wantsAccess = FileExtensionIs(name, "mdb") || FileExtensionIs(name, "accdb");
    if (GetEngine() != DatabaseEngine::File || wantsPassword || wantsAccess)
        throw CsDaoException(DaoError::Unsupported, u8"Vytvořit lze jen databázi SQLite bez hesla.");
    CreateSqliteFile(name);
    Open(name);
}

} // namespace kavina
