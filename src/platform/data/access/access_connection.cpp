#include "platform/data/access/access_connection.h"

#include "kavina/dao_exception.h"
#include "platform/data/access/access_file.h"
#include "platform/data/access/access_functions.h"
#include "platform/data/access/access_sql.h"
#include "platform/data/sqlite/sqlite_connection.h"
#include "platform/system/native_path.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <set>

namespace kavina {

namespace {

/// In capitals.
using TableNames = std::set<CString>;

CString JoinWithCommas(const auto& items, auto toText) {
    CString list;
    for (const auto& item : items)
        list += (list.IsEmpty() ? "" : ", ") + CString(toText(item));
    return list;
}

int Bind(sqlite3_stmt* statement, int position, const AccessValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, position, *integer);
    if (const auto* real = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, position, *real);
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    return sqlite3_bind_null(statement, position);
}

TableNames NamesIn(const SqlTokens& query) {
    TableNames names;
    for (const SqlToken& token : query) {
        if (token.IsName())
            names.insert(token.Unquoted().Upper());
    }
    return names;
}

class AccessConnection final : public CsSqliteConnection {
public:
    explicit AccessConnection(const CString& path)
        : CsSqliteConnection(path, CsSqliteHandle({}, SQLITE_OPEN_READWRITE), true),
          m_nativePath(RequireNativePath(path)) {
        GetHandle().Check(sqlite3_set_authorizer(GetHandle().Get(), NoteRead, &m_tablesRead));
        AddAccessFunctions(GetHandle().Get());
        MirrorIfChanged();
    }

    SqlDialect GetDialect() const override { return SqlDialect::Access; }

    std::unique_ptr<IPreparedQuery> Prepare(const SqlTokens& query) override;

    void CreateView(const CString& name, const SqlTokens& query) override {
        CsSqliteConnection::CreateView(name, Translate(query));
    }

    void Fill(const TableNames& names) {
        MirrorIfChanged();
        for (const CString& name : names) {
            if (const auto empty = m_emptyTables.find(name); empty != m_emptyTables.end()) {
                InTransaction([&] { FillTable(empty->second); });
                m_emptyTables.erase(empty);
            }
        }
    }

private:
    static SqlTokens Translate(const SqlTokens& query) {
        return ScanSql(TranslateAccessQuery(query), SqlDialect::Sqlite);
    }

    static int NoteRead(void* tables, int action, const char* table, const char*, const char*, const char*) {
        if (action == SQLITE_READ)
            static_cast<TableNames*>(tables)->insert(FromSqliteText(table).Upper());
        return SQLITE_OK;
    }

    void InTransaction(const std::function<void()>& work) const {
        GetHandle().Execute("BEGIN");
        CsScopeExit undo([this] { sqlite3_exec(GetHandle().Get(), "ROLLBACK", nullptr, nullptr, nullptr); });
        work();
        GetHandle().Execute("COMMIT");
        undo.Dismiss();
    }

    void MirrorIfChanged() {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(m_nativePath, error);
        if (m_file && (error || written == m_written))
            return;
        auto file = std::make_unique<CsAccessFile>(m_nativePath, GetName());
        InTransaction([&] {
            for (const CString& table : ListObjects("table"))
                GetHandle().Execute("DROP TABLE main." + QuoteSqlName(table, SqlDialect::Sqlite));
            for (const AccessTable& table : file->GetTables())
                CreateTable(table);
        });
        m_file = std::move(file);
        m_written = written;
        m_emptyTables.clear();
        for (const AccessTable& table : m_file->GetTables())
            m_emptyTables.emplace(table.name.Upper(), &table - m_file->GetTables().data());
    }

    void CreateTable(const AccessTable& table) const {
        const CString columns = JoinWithCommas(table.columns, [](const AccessColumn& column) {
            return QuoteSqlName(column.name, SqlDialect::Sqlite) + ' ' + column.sqliteType;
        });
        GetHandle().Execute("CREATE TABLE " + QuoteSqlName(table.name, SqlDialect::Sqlite) + " (" + columns +
                            ')');
    }

    void FillTable(std::size_t number) const {
        const AccessTable& table = m_file->GetTables()[number];
        const CsSqliteHandle& mirror = GetHandle();
        const SqliteStatement insert =
            mirror.Prepare("INSERT INTO " + QuoteSqlName(table.name, SqlDialect::Sqlite) + " VALUES (" +
                           JoinWithCommas(table.columns, [](const AccessColumn&) { return "?"; }) + ')');
        m_file->ReadRows(number, [&](std::span<const AccessValue> values) {
            for (int index = 0; index < std::ssize(values); ++index)
                mirror.Check(Bind(insert.get(), index + 1, values[index]));
            mirror.Step(insert);
            sqlite3_reset(insert.get());
        });
        // Access allows no "!" in a name, so these collide with no table.
        for (int index = 0; index < std::ssize(table.indexes); ++index) {
            mirror.Execute("CREATE INDEX " +
                           QuoteSqlName(table.name + '!' + IntToText(index), SqlDialect::Sqlite) + " ON " +
                           QuoteSqlName(table.name, SqlDialect::Sqlite) + " (" +
                           JoinWithCommas(table.indexes[index],
                                          [](const CString& column) {
                                              return QuoteSqlName(column, SqlDialect::Sqlite);
                                          }) +
                           ')');
        }
    }

    void ExplainUnreadableName(const SqlTokens& query) const {
        const TableNames names = NamesIn(query);
        for (const CString& name : m_file->GetUnreadableNames()) {
            if (names.contains(name.Upper()))
                throw CsDaoException(
                    DaoError::UnknownTable,
                    "'" + name +
                        u8"' je dotaz nebo propojená tabulka. Z databáze Microsoft Access lze "
                        u8"číst jen její vlastní tabulky.");
        }
    }

    std::filesystem::path m_nativePath;
    std::filesystem::file_time_type m_written;
    std::unique_ptr<CsAccessFile> m_file;
    std::map<CString, std::size_t> m_emptyTables; ///< With their positions in the file's list.
    TableNames m_tablesRead;                      ///< By the statement that is being prepared.
};

class AccessQuery final : public IPreparedQuery {
public:
    AccessQuery(AccessConnection& connection, TableNames tables, std::unique_ptr<IPreparedQuery> query)
        : m_connection(connection), m_tables(std::move(tables)), m_query(std::move(query)) {}

    void Run(const SqlParameter& parameter, CsSnapshot& result) override {
        m_connection.Fill(m_tables);
        m_query->Run(parameter, result);
    }

private:
    AccessConnection& m_connection;
    TableNames m_tables;
    std::unique_ptr<IPreparedQuery> m_query;
};

std::unique_ptr<IPreparedQuery> AccessConnection::Prepare(const SqlTokens& query) {
    MirrorIfChanged();
    m_tablesRead.clear();
    try {
        auto prepared = CsSqliteConnection::Prepare(Translate(query));
        return std::make_unique<AccessQuery>(*this, m_tablesRead, std::move(prepared));
    } catch (const CsDaoException& error) {
        if (error.GetError() == DaoError::UnknownTable)
            ExplainUnreadableName(query);
        throw;
    }
}

} // namespace

bool IsAccessHeader(std::string_view start) {
    using namespace std::string_view_literals;
    return start.starts_with("\0\1\0\0Standard Jet DB"sv) || start.starts_with("\0\1\0\0Standard ACE DB"sv);
}

std::unique_ptr<IConnection> OpenAccessFile(const CString& path) {
    return std::make_unique<AccessConnection>(path);
}

} // namespace kavina
