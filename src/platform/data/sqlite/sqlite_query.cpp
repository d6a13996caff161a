/*
 * Runs a prepared SQLite statement and copies its rows into a CsSnapshot. Start binds the
 * parameter, takes the first step and passes on the column descriptions; Fetch then copies rows in
 * portions, and Run does both to the end. The statement is kept one row ahead: m_hasRow means that
 * it stands on a row not yet copied. It stays open between portions, and the end of the rows, Stop
 * or an exception resets it.
 */
#include "platform/data/sqlite/sqlite_query.h"

#include "kavina/dao_exception.h"
#include "platform/data/snapshot.h"
#include "platform/data/sqlite/sqlite_handle.h"
#include "platform/values/number_text.h"
#include "platform/values/unkept_text.h"

#include <algorithm>
#include <limits>

namespace kavina {

namespace {

using Typing = ResultColumn::Typing;

/// By the first word of the declared type.
constexpr std::pair<const char*, DataType> kTypeNames[] = {
    {"BIT", DataType::Boolean},       {"BOOL", DataType::Boolean},   {"BOOLEAN", DataType::Boolean},
    {"BYTE", DataType::Byte},         {"TINYINT", DataType::Byte},   {"SMALLINT", DataType::Integer},
    {"CURRENCY", DataType::Currency}, {"MONEY", DataType::Currency}, {"SINGLE", DataType::Single},
    {"DOUBLE", DataType::Double},     {"FLOAT", DataType::Double},   {"REAL", DataType::Double},
    {"DATE", DataType::Date},         {"DATETIME", DataType::Date},  {"TIME", DataType::Date},
    {"TIMESTAMP", DataType::Date},    {"BLOB", DataType::Binary},    {"MEMO", DataType::Memo},
};

void SetDeclaredType(ResultColumn& column, const CString& declared) {
    // The added blank guarantees a hit: "DECIMAL(10,2)" gives "DECIMAL", and "MEMO" is taken
    // whole. The names compared are in capitals, so the caller passes the type in capitals too.
    const CString name = declared.Left((declared + ' ').FindOneOf(" ("));
    const auto numberAfter = [&](char mark) {
        return declared.Contains(mark) ? LeadingInt(declared.Mid(declared.Find(mark) + 1)) : 0;
    };
    const auto* known =
        std::ranges::find_if(kTypeNames, [&](const auto& row) { return name.View() == row.first; });
    if (known != std::end(kTypeNames)) {
        column.type = known->second;
    } else if (name == "DECIMAL" || name == "NUMERIC") {
        // "DECIMAL(10,2)" passes on the 2 after the comma and "DECIMAL(10)" passes 0, while a bare
        // "DECIMAL" becomes Double.
        column.type = declared.Contains('(') ? ResultColumn::DecimalType(numberAfter(',')) : DataType::Double;
    } else if (declared.Contains("CHAR") || declared.Contains("TEXT") || declared.Contains("CLOB")) {
        // "VARCHAR(50)" is Text of size 50. "TEXT" has no length, gets size 0 and becomes Memo.
        column.size = numberAfter('(');
        column.type = column.size > 0 ? DataType::Text : DataType::Memo;
    } else {
        // "SMALLINT" and "TINYINT" were found in the table before this looser test, which takes
        // "INTEGER" and "BIGINT". An expression has no declared type, so its empty text ends at
        // FromValues.
        column.typing = declared.Contains("INT") || name == "LONG" ? Typing::WideInteger : Typing::FromValues;
    }
}

ResultColumn DescribeColumn(sqlite3_stmt* statement, int index) {
    ResultColumn column;
    column.name = FromSqliteText(sqlite3_column_name(statement, index));
    column.sourceTable = FromSqliteText(sqlite3_column_table_name(statement, index));
    column.sourceField = FromSqliteText(sqlite3_column_origin_name(statement, index));
    SetDeclaredType(column, FromSqliteText(sqlite3_column_decltype(statement, index)).Upper());

    // Inside a view or a subquery SQLite calls a second "ID" "ID:1".
    const int colon = column.name.ReverseFind(':');
    // The suffix goes only when the rest is the source field and a number follows: "ID:1" from
    // field "ID" becomes "ID", while an alias such as "a:b" stays.
    if (colon > 0 && column.name.Left(colon).EqualsNoCase(column.sourceField) &&
        ParseInt(column.name.Mid(colon + 1)))
        column.name = column.name.Left(colon);
    return column;
}

class SqliteQuery final : public IPreparedQuery {
public:
    SqliteQuery(const CsSqliteHandle& database, const CString& statement)
        : m_database(database), m_statement(database.Prepare(statement)) {}

    void Run(const SqlParameter& parameter, CsSnapshot& result) override {
        // The loop matters only for results of more rows than an int can count; otherwise the
        // first Fetch returns false.
        Start(parameter, result);
        while (Fetch(result, std::numeric_limits<int>::max())) {
        }
    }

    void Start(const SqlParameter& parameter, CsSnapshot& result) override {
        // Resets the statement if anything below throws. An unfinished run must be stopped before
        // Start is called again, as SQLite refuses to bind to a statement under way.
        CsScopeExit stop([this] { Stop(); });
        Bind(parameter);
        m_hasRow = m_database.Step(m_statement);
        // Only the first step notices a changed schema.
        UpdateColumns();
        result.Begin(m_columns);
        stop.Dismiss();
    }

    bool Fetch(CsSnapshot& result, int rows) override {
        CsScopeExit stop([this] { Stop(); });
        // Copies the current row, then steps, so the end shows with the last row: of 3 rows
        // fetched by 2, the first call returns true and the second false; of 2 rows, the first
        // call already returns false.
        for (; m_hasRow && rows > 0; --rows) {
            for (int index = 0; index < m_columns->GetCount(); ++index)
                ReadValue(index, result);
            m_hasRow = m_database.Step(m_statement);
        }
        if (m_hasRow) {
            stop.Dismiss();
            return true;
        }
        // The guard is still armed here, so returning also resets the statement.
        result.Finish();
        return false;
    }

    /// Unlocks the database.
    void Stop() override {
        // The result is not checked, since it only repeats the error of the last step. Clearing
        // m_hasRow makes a later Fetch finish without reading.
        sqlite3_reset(m_statement.get());
        m_hasRow = false;
    }

private:
    void Bind(const SqlParameter& parameter) {
        sqlite3_stmt* statement = m_statement.get();
        // A parameter that nobody sets would quietly be null.
        if (sqlite3_bind_parameter_count(statement) !=
            (std::holds_alternative<std::monostate>(parameter) ? 0 : 1))
            throw CsDaoException(DaoError::UnknownColumn, u8"Dotaz obsahuje parametr, který nemá hodnotu.");
        // SQLITE_TRANSIENT makes SQLite copy the text, because the UTF-8 temporary is gone after
        // this line.
        if (const auto* number = std::get_if<std::int32_t>(&parameter))
            m_database.Check(sqlite3_bind_int(statement, 1, *number));
        else if (const auto* text = std::get_if<CString>(&parameter))
            m_database.Check(sqlite3_bind_text(statement, 1, text->ToUtf8().c_str(), -1, SQLITE_TRANSIENT));
    }

    void UpdateColumns() {
        // Passing true sets the counter back to zero, so each call learns only of preparations
        // since the last one. Without any, the descriptions of the first run are used again.
        const bool changed = sqlite3_stmt_status(m_statement.get(), SQLITE_STMTSTATUS_REPREPARE, true) > 0;
        if (m_columns && !changed)
            return;
        std::vector<ResultColumn> columns;
        columns.reserve(sqlite3_column_count(m_statement.get()));
        for (int index = 0; index < sqlite3_column_count(m_statement.get()); ++index)
            columns.push_back(DescribeColumn(m_statement.get(), index));
        m_columns = std::make_shared<CsResultColumns>(std::move(columns));
    }

    void ReadValue(int index, CsSnapshot& result) const {
        // The contents of a Binary column are not even asked for, and the snapshot gets null.
        if ((*m_columns)[index].type == DataType::Binary)
            return result.AddNull();
        sqlite3_value* value = sqlite3_column_value(m_statement.get(), index);
        // The type of each value decides, not that of its column, because SQLite can store values
        // of different types in one column.
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return result.AddInteger(sqlite3_value_int64(value));
        case SQLITE_FLOAT: return result.AddReal(sqlite3_value_double(value));
        case SQLITE_TEXT: return ReadText(value, result);
        case SQLITE_BLOB: return result.AddBinary();
        default: return result.AddNull();
        }
    }

    static void ReadText(sqlite3_value* value, CsSnapshot& result) {
        // The text must come first: it may convert the value to UTF-8, and the byte count then
        // belongs to that form.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::string_view utf8(bytes, sqlite3_value_bytes(value));
        // ASCII needs no conversion and loses nothing. Other text is stored converted, along with
        // what FindUnkeptCharacter reports for it.
        if (std::ranges::all_of(utf8, [](unsigned char byte) { return byte < 0x80; }))
            result.AddText(utf8);
        else
            result.AddText(CString::FromUtf8(utf8).View(), FindUnkeptCharacter(utf8));
    }

    // Borrowed, so the handle must outlive the query.
    const CsSqliteHandle& m_database;
    SqliteStatement m_statement;
    std::shared_ptr<const CsResultColumns> m_columns;
    bool m_hasRow = false;
};

} // namespace

std::unique_ptr<IPreparedQuery> PrepareSqliteQuery(const CsSqliteHandle& database, const CString& statement) {
    return std::make_unique<SqliteQuery>(database, statement);
}

} // namespace kavina
