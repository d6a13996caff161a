/*
 * Answers SQL in Access's dialect from a SQLite mirror of an Access file. The connection copies
 * the structure of the file and of those it links to, makes views of the stored queries, and reads
 * a table's rows when a statement first needs them. While SQLite compiles a statement, the
 * authorizer notes the tables that it reads; AccessQuery keeps those names and has them filled
 * before it runs. Preparing and running both compare the files' write times first, and a
 * difference rebuilds the mirror. Names that could not be mirrored keep their reason, for the
 * error of a statement that uses them.
 */
#include "platform/data/access/access_connection.h"

#include "kavina/dao_exception.h"
#include "platform/data/access/access_file.h"
#include "platform/data/access/access_functions.h"
#include "platform/data/access/access_queries.h"
#include "platform/data/access/access_sql.h"
#include "platform/data/result_columns.h"
#include "platform/data/sql/query_text.h"
#include "platform/data/sqlite/sqlite_connection.h"
#include "platform/system/native_path.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <map>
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

// The text is not copied, so `value` must stay in place until the statement has been stepped.
// Positions count from 1, and a value of none of the three kinds becomes NULL.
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

/// Why a name that a statement reads cannot be read.
struct Unreadable {
    DaoError error;
    CString message;
};

/// A table of the mirror and where its rows are: in the file or in one that it links to.
struct MirroredTable {
    CString name;
    CsAccessFile* file;
    std::size_t number;
};

struct WatchedFile {
    std::filesystem::path path;
    std::filesystem::file_time_type written;

    // When the time cannot be read, `written` is the smallest file time, so Changed() reports the
    // file once its time can be read.
    static WatchedFile Now(const std::filesystem::path& path) {
        std::error_code error;
        return {path, std::filesystem::last_write_time(path, error)};
    }
};

class AccessConnection final : public CsSqliteConnection {
public:
    explicit AccessConnection(const CString& path)
        : CsSqliteConnection(path, CsSqliteHandle({}, SQLITE_OPEN_READWRITE), true),
          m_nativePath(RequireNativePath(path)) {
        // Must be in place before the first mirroring, because building a stored query may already
        // need to know which tables a statement reads.
        GetHandle().Check(sqlite3_set_authorizer(GetHandle().Get(), NoteRead, &m_tablesRead));
        AddAccessFunctions(GetHandle().Get());
        MirrorIfChanged();
    }

    SqlDialect GetDialect() const override { return SqlDialect::Access; }

    std::unique_ptr<IPreparedQuery> Prepare(const SqlTokens& query) override;

    // Action queries and queries that could not be built are listed too. Preparing a statement
    // that reads one gives the reason kept in m_unreadable.
    std::vector<CString> ListViews() override {
        std::vector<CString> names = CsSqliteConnection::ListViews();
        names.insert(names.end(), m_queriesNotViews.begin(), m_queriesNotViews.end());
        return names;
    }

    // Not noted in m_storedViews, so a new mirroring does not drop this view.
    void CreateView(const CString& name, const SqlTokens& query) override {
        CsSqliteConnection::CreateView(name, Translate(query));
    }

    // A query may run long after it was prepared, so the files are checked again here. The tables
    // are found by name, which still works after a new mirroring has replaced them.
    void Fill(const TableNames& names) {
        MirrorIfChanged();
        FillNow(names);
    }

private:
    /// Access calls a column that two tables of a stored query share by its table, "[Table2.col1]", where the
    /// query's view in the mirror calls the second one "col1:1". Such a name becomes the view's.
    SqlTokens WithViewColumnNames(SqlTokens query) {
        // The base class's list, since the one of this class also names queries that have no view
        // to select from.
        const std::vector<CString> views = CsSqliteConnection::ListViews();
        std::map<CString, CString> viewNames; // "TABLE.COLUMN" and the view's name of that column
        std::set<CString> seen;
        for (const SqlToken& token : query) {
            const CString name = token.IsName() ? token.Unquoted() : CString();
            const bool isView =
                std::ranges::any_of(views, [&](const CString& view) { return view.EqualsNoCase(name); });
            if (!isView || !seen.insert(name.Upper()).second)
                continue;
            const SqliteStatement select =
                GetHandle().Prepare("SELECT * FROM " + QuoteSqlName(name, SqlDialect::Sqlite));
            for (int index = 0; index < sqlite3_column_count(select.get()); ++index) {
                const CString table = FromSqliteText(sqlite3_column_table_name(select.get(), index));
                const CString origin = FromSqliteText(sqlite3_column_origin_name(select.get(), index));
                // For a view with the col1 of both tables, the origin of the second column gives
                // the key "TABLE2.COL1" and the value "col1:1". If two columns have the same
                // origin, the first keeps the key.
                viewNames.try_emplace(JoinQualifiedName(table, origin).Upper(),
                                      FromSqliteText(sqlite3_column_name(select.get(), index)));
            }
        }
        // The new names are put in brackets again, as the query is still in Access's dialect; this
        // has to happen before Translate().
        for (SqlToken& token : query) {
            const auto found = token.kind == SqlToken::Kind::BracketName
                                   ? viewNames.find(token.Unquoted().Upper())
                                   : viewNames.end();
            if (found != viewNames.end())
                token.text = '[' + found->second + ']';
        }
        return query;
    }

    static SqlTokens Translate(const SqlTokens& query) {
        return ScanSql(TranslateAccessQuery(query), SqlDialect::Sqlite);
    }

    // SQLite calls this while it compiles a statement, also for the tables behind a view. It
    // refuses nothing.
    static int NoteRead(void* tables, int action, const char* table, const char*, const char*, const char*) {
        if (action == SQLITE_READ)
            static_cast<TableNames*>(tables)->insert(FromSqliteText(table).Upper());
        return SQLITE_OK;
    }

    void FillNow(const TableNames& names) {
        for (const CString& name : names) {
            if (const auto empty = m_emptyTables.find(name); empty != m_emptyTables.end()) {
                // The table leaves the map after its rows are committed. If reading fails, the
                // transaction is rolled back, and the next statement that needs the table tries
                // again.
                InTransaction([&] { FillTable(empty->second); });
                m_emptyTables.erase(empty);
            }
        }
    }

    // SQLite does not nest BEGIN, so `work` must not come back here. An exception from the work or
    // from COMMIT leads to the rollback, whose own result is ignored.
    void InTransaction(const std::function<void()>& work) const {
        GetHandle().Execute("BEGIN");
        CsScopeExit undo([this] { sqlite3_exec(GetHandle().Get(), "ROLLBACK", nullptr, nullptr, nullptr); });
        work();
        GetHandle().Execute("COMMIT");
        undo.Dismiss();
    }

    /// A file that has gone keeps its old rows.
    bool Changed() const {
        // Any difference counts, not just a later time, so an older copy put in place of the file
        // is seen too.
        return std::ranges::any_of(m_watched, [](const WatchedFile& file) {
            std::error_code error;
            const auto written = std::filesystem::last_write_time(file.path, error);
            return !error && written != file.written;
        });
    }

    // The new files and lists are held in local variables until the transaction has committed, so
    // a failure up to then leaves the old mirror and its members in use.
    void MirrorIfChanged() {
        if (m_file && !Changed())
            return;
        // Taken before reading, so that a change while reading is seen the next time.
        std::vector<WatchedFile> watched{WatchedFile::Now(m_nativePath)};
        auto file = std::make_unique<CsAccessFile>(m_nativePath, GetName());
        std::vector<std::unique_ptr<CsAccessFile>> linkedFiles;
        std::vector<MirroredTable> tables;
        std::map<CString, Unreadable> unreadable;
        for (const AccessTable& table : file->GetTables())
            tables.push_back(
                {table.name, file.get(), static_cast<std::size_t>(&table - file->GetTables().data())});
        for (const AccessLink& link : file->GetLinks()) {
            try {
                // The entry is added before the link is opened. If no file is found, it keeps an
                // empty path, which Changed() passes over.
                auto linked = OpenLinkedFile(link, watched.emplace_back());
                const auto& others = linked->GetTables();
                const auto found = std::ranges::find_if(others, [&](const AccessTable& table) {
                    return table.name.EqualsNoCase(link.foreignName);
                });
                if (found == others.end())
                    throw CsDaoException(DaoError::UnknownTable,
                                         u8"Propojená tabulka '" + link.name + u8"' odkazuje na tabulku '" +
                                             link.foreignName + u8"', kterou soubor '" + link.database +
                                             u8"' nemá.");
                tables.push_back({link.name, linked.get(), static_cast<std::size_t>(found - others.begin())});
                linkedFiles.push_back(std::move(linked));
            } catch (const CsDaoException& failure) {
                // One bad link does not stop the others; its reason waits for a statement that
                // names it.
                unreadable[link.name.Upper()] = {failure.GetError(), failure.GetErrorMessage()};
            }
        }
        InTransaction([&] {
            for (const CString& view : m_storedViews)
                GetHandle().Execute("DROP VIEW IF EXISTS temp." + QuoteSqlName(view, SqlDialect::Sqlite));
            for (const CString& table : ListObjects("table"))
                GetHandle().Execute("DROP TABLE main." + QuoteSqlName(table, SqlDialect::Sqlite));
            for (const MirroredTable& table : tables)
                CreateTable(table);
        });
        // Moving the owners leaves the files where they are, so the pointers in `tables` stay
        // valid.
        m_file = std::move(file);
        m_linkedFiles = std::move(linkedFiles);
        m_watched = std::move(watched);
        m_unreadable = std::move(unreadable);
        m_emptyTables.clear();
        for (const MirroredTable& table : tables)
            m_emptyTables.emplace(table.name.Upper(), table);
        // Runs outside the transaction and after the members are set, because SelectValues() looks
        // tables up in m_emptyTables and fills them in transactions of their own.
        CreateStoredQueries();
    }

    /// Through the drive table, else as the file of that name beside this one.
    std::unique_ptr<CsAccessFile> OpenLinkedFile(const AccessLink& link, WatchedFile& watched) const {
        if (link.odbc)
            throw CsDaoException(DaoError::Unsupported,
                                 "'" + link.name +
                                     u8"' je tabulka propojená přes ODBC; čtěte ji přímo ze serveru.");
        // For the link "D:\Data\shop.mdb" and this file in "/srv/db", the last separator is at 7,
        // and the second path tried is "/srv/db/shop.mdb".
        const int slash = std::max(link.database.ReverseFind('\\'), link.database.ReverseFind('/'));
        const CString beside =
            FromNativePath(m_nativePath.parent_path()) + '/' + link.database.Mid(slash + 1);
        for (const CString& path : {link.database, beside}) {
            std::error_code error;
            if (const auto native = ToNativePath(path);
                native && std::filesystem::is_regular_file(*native, error)) {
                // Noted before the file is opened, so a file that fails to open is still watched,
                // and a later change to it leads to another try.
                watched = WatchedFile::Now(*native);
                return std::make_unique<CsAccessFile>(*native, path);
            }
        }
        throw CsDaoException(DaoError::FileNotFound,
                             u8"Propojená tabulka '" + link.name + u8"' je v souboru '" + link.database +
                                 u8"', který nebyl nalezen ani jako '" + beside + "'.");
    }

    /// As views, each after those that it reads.
    void CreateStoredQueries() {
        m_storedViews.clear();
        m_queriesNotViews.clear();
        std::vector<const AccessStoredQuery*> pending;
        for (const AccessStoredQuery& query : m_file->GetQueries()) {
            if (const std::optional<CString> kind = ActionQueryKind(query)) {
                m_queriesNotViews.push_back(query.name);
                m_unreadable[query.name.Upper()] = {
                    DaoError::Unsupported,
                    "Dotaz '" + query.name + "' je " + *kind +
                        u8"; z databáze Microsoft Access se spouštějí jen výběrové, sjednocovací a křížové "
                        u8"dotazy."};
            } else {
                pending.push_back(&query);
            }
        }
        std::map<const AccessStoredQuery*, Unreadable> failures;
        // A query that fails waits for the next round, as a view that it reads may exist by then.
        // If A needs B and B needs C, listed in that order, round one makes C, round two B and
        // round three A. A round that makes none ends the loop, so queries that wait for each
        // other cannot keep it going.
        for (bool progress = true; progress && !pending.empty();) {
            progress = false;
            std::vector<const AccessStoredQuery*> next;
            for (const AccessStoredQuery* query : pending) {
                try {
                    const CString statement = BuildAccessQuery(
                        *query, [this](const CString& headings) { return SelectValues(headings); });
                    CsSqliteConnection::CreateView(query->name,
                                                   Translate(ScanQuery(statement, SqlDialect::Access)));
                    m_storedViews.push_back(query->name);
                    progress = true;
                } catch (const CsDaoException& failure) {
                    // Overwritten in each round, so the reason reported is the one from the last.
                    failures[query] = {failure.GetError(), failure.GetErrorMessage()};
                    next.push_back(query);
                }
            }
            pending = std::move(next);
        }
        for (const AccessStoredQuery* query : pending) {
            m_queriesNotViews.push_back(query->name);
            const Unreadable& failure = failures[query];
            m_unreadable[query->name.Upper()] = {failure.error, u8"Uložený dotaz '" + query->name +
                                                                    u8"' nelze spustit: " + failure.message};
        }
    }

    /// The first column of a statement in Access's dialect.
    std::vector<AccessValue> SelectValues(const CString& statement) {
        const CString text = TranslateAccessQuery(ScanQuery(statement, SqlDialect::Access));
        m_tablesRead.clear();
        const SqliteStatement select = GetHandle().Prepare(text);
        // Preparing has shown which tables are read, and their rows must be in place before the
        // first step. The copy is needed because filling prepares statements too, and those can
        // add names to m_tablesRead.
        FillNow(TableNames(m_tablesRead));
        std::vector<AccessValue> values;
        while (GetHandle().Step(select)) {
            sqlite3_stmt* row = select.get();
            switch (sqlite3_column_type(row, 0)) {
            case SQLITE_INTEGER: values.emplace_back(std::int64_t{sqlite3_column_int64(row, 0)}); break;
            case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(row, 0)); break;
            case SQLITE_NULL: values.emplace_back(); break;
            default:
                values.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                                static_cast<std::size_t>(sqlite3_column_bytes(row, 0))));
            }
        }
        return values;
    }

    void CreateTable(const MirroredTable& mirrored) const {
        const AccessTable& table = mirrored.file->GetTables()[mirrored.number];
        const CString columns = JoinWithCommas(table.columns, [](const AccessColumn& column) {
            return QuoteSqlName(column.name, SqlDialect::Sqlite) + ' ' + column.sqliteType;
        });
        GetHandle().Execute("CREATE TABLE " + QuoteSqlName(mirrored.name, SqlDialect::Sqlite) + " (" +
                            columns + ')');
    }

    void FillTable(const MirroredTable& mirrored) const {
        const AccessTable& table = mirrored.file->GetTables()[mirrored.number];
        const CString name = QuoteSqlName(mirrored.name, SqlDialect::Sqlite);
        const CsSqliteHandle& mirror = GetHandle();
        const SqliteStatement insert =
            mirror.Prepare("INSERT INTO " + name + " VALUES (" +
                           JoinWithCommas(table.columns, [](const AccessColumn&) { return "?"; }) + ')');
        // One statement serves all rows. sqlite3_reset() readies it for the next but keeps the
        // bindings, so a row has to bring a value for each column, or the one from the row before
        // would remain.
        mirrored.file->ReadRows(mirrored.number, [&](std::span<const AccessValue> values) {
            for (int index = 0; index < std::ssize(values); ++index)
                mirror.Check(Bind(insert.get(), index + 1, values[index]));
            mirror.Step(insert);
            sqlite3_reset(insert.get());
        });
        // Access allows no "!" in a name, so these collide with no table.
        for (int index = 0; index < std::ssize(table.indexes); ++index) {
            // Building the indexes after the rows is faster than keeping them up to date during
            // the inserts. The second index of a table "Orders" is called "Orders!1".
            mirror.Execute("CREATE INDEX " +
                           QuoteSqlName(mirrored.name + '!' + IntToText(index), SqlDialect::Sqlite) + " ON " +
                           name + " (" +
                           JoinWithCommas(table.indexes[index],
                                          [](const CString& column) {
                                              return QuoteSqlName(column, SqlDialect::Sqlite);
                                          }) +
                           ')');
        }
    }

    void ExplainUnreadableName(const SqlTokens& query) const {
        for (const CString& name : NamesIn(query)) {
            if (const auto found = m_unreadable.find(name); found != m_unreadable.end())
                throw CsDaoException(found->second.error, found->second.message);
        }
    }

    std::filesystem::path m_nativePath;
    std::vector<WatchedFile> m_watched; ///< The file and those that it links to, as they were mirrored.
    std::unique_ptr<CsAccessFile> m_file;
    // Owns the files that m_emptyTables points into, as m_file does.
    std::vector<std::unique_ptr<CsAccessFile>> m_linkedFiles;
    std::map<CString, MirroredTable> m_emptyTables; ///< By names in capitals.
    std::map<CString, Unreadable> m_unreadable;     ///< By names in capitals.
    std::vector<CString> m_storedViews;
    std::vector<CString> m_queriesNotViews; ///< Action queries, and those that cannot be built.
    TableNames m_tablesRead;                ///< By the statement that is being prepared.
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
    // Has to outlive the query, which calls it on each run.
    AccessConnection& m_connection;
    TableNames m_tables;
    std::unique_ptr<IPreparedQuery> m_query;
};

std::unique_ptr<IPreparedQuery> AccessConnection::Prepare(const SqlTokens& query) {
    MirrorIfChanged();
    const SqlTokens named = WithViewColumnNames(query);
    // WithViewColumnNames() prepares statements of its own, whose tables would otherwise be
    // counted as this query's.
    m_tablesRead.clear();
    try {
        auto prepared = CsSqliteConnection::Prepare(Translate(named));
        return std::make_unique<AccessQuery>(*this, m_tablesRead, std::move(prepared));
    } catch (const CsDaoException& error) {
        // To SQLite, a broken link or an action query is just an unknown table, so the kept reason
        // replaces that error.
        if (error.GetError() == DaoError::UnknownTable)
            ExplainUnreadableName(query);
        throw;
    }
}

} // namespace

bool IsAccessHeader(std::string_view start) {
    using namespace std::string_view_literals;
    // The literals hold zero bytes, at which a plain C string would end; with `sv` all 19 bytes
    // are compared. A shorter `start` gives false.
    return start.starts_with("\0\1\0\0Standard Jet DB"sv) || start.starts_with("\0\1\0\0Standard ACE DB"sv);
}

// Mirrors the file's structure at once, so a failure to read it shows here and not at the first
// query.
std::unique_ptr<IConnection> OpenAccessFile(const CString& path) {
    return std::make_unique<AccessConnection>(path);
}

} // namespace kavina
