#include "platform/data/odbc/odbc_link.h"

#include "platform/data/odbc/odbc_query.h"
#include "platform/data/snapshot.h"
#include "platform/values/passwords.h"

#include <array>
#include <mutex>
#include <set>

namespace kavina {

namespace {

/// For PostgreSQL's driver; others pass over what they do not know.
constexpr std::pair<const char*, const char*> kDriverOptions[] = {
    {"BoolsAsChar", "0"},
    {"UseDeclareFetch", "1"}, // Stream the rows,
    {"Fetch", "1000"},        // this many at a time.
    {"NumericAs", "8"},       // A decimal of unknown places is SQL_DOUBLE, not typed by its first values.
    {"MaxVarcharSize", "10485760"}, // The server's own limit: up to it a text keeps its size.
};

/// What all links share. It is never destroyed, since a host's static object may hold a link to the end.
struct Shared {
    CsOdbcHandle environment{SQL_HANDLE_ENV};
    std::mutex mutex;
    std::set<const CsConnectionString*> logins;

    Shared() {
        environment.Check(SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    }
};

Shared& GetShared() {
    static Shared& shared = *std::make_unique<Shared>().release();
    return shared;
}

CsConnectionString CompleteLogin(const CString& name, const CString& connect) {
    CsConnectionString attributes;
    attributes.Append(name);
    attributes.Append(connect);
    const std::lock_guard lock(GetShared().mutex);
    for (const CsConnectionString* login : GetShared().logins) {
        if (login->ToTextWithoutPasswords() == attributes.ToTextWithoutPasswords())
            attributes.BorrowPasswords(*login);
    }
    return attributes;
}

} // namespace

CsOdbcLink::CsOdbcLink(const CString& name, const CString& connect)
    : m_attributes(CompleteLogin(name, connect)), m_connection(SQL_HANDLE_DBC, &GetShared().environment) {
    std::ranges::for_each(m_attributes.GetPasswords(), RegisterPassword);
    CsConnectionString attributes = m_attributes;
    for (const auto& [key, value] : kDriverOptions)
        attributes.SetIfMissing(key, value);
    QString text = attributes.ToText().ToQString();
    m_connection.Check(SQLDriverConnectW(m_connection.Get(), nullptr, OdbcText(text), SQL_NTS, nullptr, 0,
                                         nullptr, SQL_DRIVER_NOPROMPT));
    const std::lock_guard lock(GetShared().mutex);
    GetShared().logins.insert(&m_attributes);
}

CsOdbcLink::~CsOdbcLink() {
    const std::lock_guard lock(GetShared().mutex);
    GetShared().logins.erase(&m_attributes);
}

CString CsOdbcLink::GetProductName() const {
    std::array<SQLWCHAR, 128> name{};
    SQLSMALLINT bytes = 0;
    m_connection.Check(SQLGetInfoW(m_connection.Get(), SQL_DBMS_NAME, name.data(), sizeof name, &bytes));
    return FromOdbcText(name.data());
}

void CsOdbcLink::Execute(const CString& statement) const {
    const CsOdbcHandle handle(SQL_HANDLE_STMT, &m_connection);
    QString text = statement.ToQString();
    handle.Check(SQLExecDirectW(handle.Get(), OdbcText(text), SQL_NTS));
}

std::vector<std::vector<CString>> CsOdbcLink::SelectTexts(const CString& query) const {
    CsSnapshot result;
    PrepareOdbcQuery(m_connection, query)->Run({}, result);
    std::vector<std::vector<CString>> rows(result.GetRowCount());
    for (int row = 0; row < result.GetRowCount(); ++row) {
        for (int column = 0; column < result.GetColumnCount(); ++column)
            rows[row].push_back(result.GetValue(row, column).GetText());
    }
    return rows;
}

} // namespace kavina
