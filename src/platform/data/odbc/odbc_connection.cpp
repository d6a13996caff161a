/*
 * Runs queries and manages views on a database server through ODBC. After connecting, the product
 * name decides between a class that assumes standard SQL and one for PostgreSQL. The base class
 * builds the statements and calls the virtual Spell for each query, so PostgreSQL's version can
 * fit names to the catalogue without its own Prepare. Both use one link, and the read-only flag
 * decides how views are created and dropped.
 */
#include "platform/data/odbc/odbc_connection.h"

#include "kavina/dao_exception.h"
#include "platform/data/odbc/odbc_link.h"
#include "platform/data/odbc/odbc_query.h"
#include "platform/data/sql/name_spelling.h"

#include <set>

namespace kavina {

namespace {

// Each row must have at least one column, as the single-column selects of both ListViews give.
std::vector<CString> FirstColumn(const std::vector<std::vector<CString>>& rows) {
    std::vector<CString> values;
    values.reserve(rows.size());
    for (const std::vector<CString>& row : rows)
        values.push_back(row.front());
    return values;
}

/// A server of which nothing is known but standard SQL.
class OdbcConnection : public IConnection {
public:
    OdbcConnection(std::unique_ptr<CsOdbcLink> link, bool readOnly)
        : m_link(std::move(link)), m_readOnly(readOnly) {}

    CString GetName() const override { return m_link->GetName(); }
    SqlDialect GetDialect() const override { return SqlDialect::Other; }

    std::unique_ptr<IPreparedQuery> Prepare(const SqlTokens& query) override {
        return PrepareOdbcQuery(m_link->GetHandle(), Spell(query));
    }

    std::vector<CString> ListViews() override {
        return FirstColumn(m_link->SelectTexts("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.VIEWS"));
    }

    void CreateView(const CString& name, const SqlTokens& query) override {
        // On a read-only connection the view is temporary, so it belongs to this session and
        // leaves the database's own views as they were. Its name is noted after the server has
        // accepted it.
        m_link->Execute((m_readOnly ? "CREATE TEMPORARY VIEW " : "CREATE VIEW ") +
                        QuoteSqlName(name, GetDialect()) + " AS " + Spell(query));
        if (m_readOnly)
            m_temporaryViews.insert(name);
    }

    void DropView(const CString& name) override {
        const auto isThisView = [&](const CString& created) { return IsSameSqlName(created, name); };
        // A read-only connection may drop just the views that it created itself. Names are
        // compared as SQL names, so the set's own lookup would not do.
        if (m_readOnly && std::ranges::none_of(m_temporaryViews, isThisView))
            throw CsDaoException(DaoError::ReadOnly, u8"Databáze je otevřena jen pro čtení.");
        m_link->Execute("DROP VIEW " + QuoteSqlName(name, GetDialect()));
        std::erase_if(m_temporaryViews, isThisView);
    }

protected:
    virtual CString Spell(const SqlTokens& query) const { return JoinSql(query); }

    std::unique_ptr<CsOdbcLink> m_link;
    bool m_readOnly;

private:
    std::set<CString> m_temporaryViews;
};

class PostgresConnection final : public OdbcConnection {
public:
    PostgresConnection(std::unique_ptr<CsOdbcLink> link, bool readOnly)
        : OdbcConnection(std::move(link), readOnly) {
        // The scanner takes a backslash for an ordinary character, and money is read from its text.
        m_link->Execute("SET standard_conforming_strings = on");
        m_link->Execute("SET lc_monetary = 'C'");
        // This also runs for a writable connection, where it overrides a server default that would
        // make transactions read-only.
        ForbidWrites(m_readOnly);
    }

    SqlDialect GetDialect() const override { return SqlDialect::Postgres; }

    std::vector<CString> ListViews() override {
        // The visibility test keeps the views that a query can name without a schema, which
        // includes this session's temporary ones.
        return FirstColumn(m_link->SelectTexts(
            "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'v' "
            "AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND pg_table_is_visible(c.oid)"));
    }

    void CreateView(const CString& name, const SqlTokens& query) override {
        // A temporary view would hide the table.
        const CString table =
            "SELECT relname FROM pg_class WHERE relkind <> 'v' AND pg_table_is_visible(oid) AND " +
            Folded("relname") + " = " + FoldedLiteral(name);
        if (!m_link->SelectTexts(table).empty())
            throw CsDaoException(DaoError::AlreadyExists, "Tabulka '" + name + u8"' již existuje.");
        WithWrites([&] { OdbcConnection::CreateView(name, query); });
    }

    void DropView(const CString& name) override {
        WithWrites([&] { OdbcConnection::DropView(name); });
    }

private:
    // The server folds both sides of a comparison, so they follow the same rules. Names have the
    // collation "C", under which lower() changes just ASCII letters; the database's default
    // collation lets it fold accented ones as well.
    static CString Folded(const CString& name) { return "lower(" + name + "::text COLLATE \"default\")"; }
    static CString FoldedLiteral(const CString& name) {
        // The cast to name cuts an overlong text to the server's limit, as it did with the stored
        // names.
        return Folded("'" + QuoteSqlString(name) + "'::name");
    }

    CString Spell(const SqlTokens& query) const override { return QuoteNames(query, ReadCatalogue(query)); }

    /// The tables whose names occur in the query; of two with one name, the one in the search path first.
    std::vector<CatalogueTable> ReadCatalogue(const SqlTokens& query) const {
        // Every name in the query is looked up, because a token does not tell a table from a
        // column or an alias. Those that match no table add no rows, and the set removes
        // repetitions.
        std::set<CString> names;
        for (const SqlToken& token : query) {
            if (token.IsName())
                names.insert(FoldedLiteral(token.Unquoted()));
        }
        CString list;
        for (const CString& name : names)
            list += (list.IsEmpty() ? "" : ", ") + name;

        std::vector<CatalogueTable> tables;
        // Sorting by oid after visibility keeps the rows of one table together, which the grouping
        // below depends on. System columns, dropped columns and the temporary tables of other
        // sessions are left out.
        for (const std::vector<CString>& row : m_link->SelectTexts(
                 "SELECT n.nspname, c.relname, a.attname FROM pg_class c "
                 "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                 "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND a.attnum > 0 AND NOT a.attisdropped "
                 "AND n.nspname <> 'information_schema' AND NOT pg_is_other_temp_schema(n.oid) AND " +
                 Folded("c.relname") + " IN (" + list +
                 ") ORDER BY pg_table_is_visible(c.oid) DESC, c.oid")) {
            // A change of schema or name starts a new table: rows for public.a with x, public.a
            // with y and old.a with x give two tables, the first with two columns.
            if (tables.empty() || tables.back().schema != row[0] || tables.back().name != row[1])
                tables.push_back({row[0], row[1]});
            tables.back().columns.push_back(row[2]);
        }
        return tables;
    }

    void ForbidWrites(bool forbid) const {
        // This sets the session's default, so it affects transactions begun afterwards and not one
        // already running.
        m_link->Execute(CString("SET default_transaction_read_only = ") + (forbid ? "on" : "off"));
    }

    /// Even a temporary view needs a transaction that may write.
    void WithWrites(const std::function<void()>& work) const {
        ForbidWrites(false);
        try {
            work();
        } catch (const CsDaoException&) {
            // The ban must return before the exception leaves, or a read-only connection would go
            // on accepting writes after a failed view statement.
            ForbidWrites(m_readOnly);
            throw;
        }
        ForbidWrites(m_readOnly);
    }
};

} // namespace

std::unique_ptr<IConnection> OpenOdbcConnection(const CString& name, const CString& connect, bool readOnly) {
    // The link comes first because the product name is known only once the server has answered.
    // The connection object then takes it over.
    auto link = std::make_unique<CsOdbcLink>(name, connect);
    if (link->GetProductName() == "PostgreSQL")
        return std::make_unique<PostgresConnection>(std::move(link), readOnly);
    return std::make_unique<OdbcConnection>(std::move(link), readOnly);
}

} // namespace kavina
