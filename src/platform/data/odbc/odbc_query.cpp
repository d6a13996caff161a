/*
 * Runs a prepared ODBC statement as often as asked and copies its rows into a CsSnapshot.
 * Preparing happens once, in the constructor; each Run binds the parameter, executes, describes
 * the columns if needed and fetches row by row. DescribeColumn settles the DataType of a column,
 * and ReadValue relies on it to tidy the text that ReadText gathers in chunks. The parameter and
 * the text buffers are members that successive runs reuse, so a query object serves one run at a
 * time.
 */
#include "platform/data/odbc/odbc_query.h"

#include "kavina/dao_exception.h"
#include "platform/data/odbc/odbc_handle.h"
#include "platform/data/snapshot.h"
#include "platform/system/interruption.h"
#include "platform/values/cp1250.h"
#include "platform/values/narrow.h"
#include "platform/values/scope.h"
#include "platform/values/unkept_text.h"

#include <array>

namespace kavina {

namespace {

// A type absent from here becomes Memo, as SQL_LONGVARCHAR does; SQL_NUMERIC, SQL_DECIMAL and
// SQL_BIGINT have branches of their own in DescribeColumn.
constexpr std::pair<SQLLEN, DataType> kPlainTypes[] = {
    {SQL_BIT, DataType::Boolean},          {SQL_TINYINT, DataType::Byte},   {SQL_SMALLINT, DataType::Integer},
    {SQL_INTEGER, DataType::Long},         {SQL_REAL, DataType::Single},    {SQL_FLOAT, DataType::Double},
    {SQL_DOUBLE, DataType::Double},        {SQL_TYPE_DATE, DataType::Date}, {SQL_TYPE_TIME, DataType::Date},
    {SQL_TYPE_TIMESTAMP, DataType::Date},  {SQL_BINARY, DataType::Binary},  {SQL_VARBINARY, DataType::Binary},
    {SQL_LONGVARBINARY, DataType::Binary}, {SQL_CHAR, DataType::Text},      {SQL_VARCHAR, DataType::Text},
    {SQL_WCHAR, DataType::Text},           {SQL_WVARCHAR, DataType::Text},  {SQL_GUID, DataType::Text},
};

// Types whose text may carry a decimal separator; whole numbers have none to replace.
bool IsNumber(DataType type) {
    return type == DataType::Currency || type == DataType::Single || type == DataType::Double;
}

/// "-$1,234.50" becomes "-1234.50".
void StripCurrencyFormat(std::string& text) {
    std::erase_if(text, [](char byte) { return !cp1250::IsDigit(byte) && byte != '.' && byte != '-'; });
}

class OdbcQuery final : public IPreparedQuery {
public:
    OdbcQuery(const CsOdbcHandle& connection, const CString& statement)
        : m_statement(SQL_HANDLE_STMT, &connection) {
        QString text = statement.ToQString();
        m_statement.Check(SQLPrepareW(m_statement.Get(), OdbcText(text), SQL_NTS));
    }

    void Run(const SqlParameter& parameter, CsSnapshot& result) override {
        // Closing the cursor keeps the statement prepared for the next run. The guard is set up
        // first, so that it also closes after an exception, such as the interruption below.
        const CsScopeExit unlock([this] { SQLFreeStmt(m_statement.Get(), SQL_CLOSE); });
        Bind(parameter);
        m_statement.Check(SQLExecute(m_statement.Get()));
        UpdateColumns();
        result.Begin(m_columns);
        while (m_statement.Check(SQLFetch(m_statement.Get()))) {
            if (IsInterruptionRequested())
                throw CsDaoException(DaoError::Other, "interrupted");
            for (int index = 0; index < m_columns->GetCount(); ++index)
                ReadValue(index, result);
        }
        result.Finish();
    }

private:
    // A parameter that holds neither a number nor a text binds nothing. Binding is repeated on
    // each run because a new text may lie at another address.
    void Bind(const SqlParameter& parameter) {
        if (const auto* number = std::get_if<std::int32_t>(&parameter)) {
            m_number = *number;
            m_statement.Check(SQLBindParameter(m_statement.Get(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                               SQL_INTEGER, 0, 0, &m_number, 0, nullptr));
        } else if (const auto* text = std::get_if<CString>(&parameter)) {
            m_text = text->ToQString();
            m_textBytes = m_text.size() * static_cast<SQLLEN>(sizeof(SQLWCHAR));
            // For "abc" the length is 6 bytes and the column size 4; the extra one keeps the size
            // above zero for an empty text.
            m_statement.Check(SQLBindParameter(m_statement.Get(), 1, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                               SQL_WVARCHAR, m_text.size() + 1, 0, OdbcText(m_text),
                                               m_textBytes, &m_textBytes));
        }
    }

    /// Describing costs the driver queries of its own, so it is not repeated for every run.
    void UpdateColumns() {
        SQLSMALLINT count = 0;
        m_statement.Check(SQLNumResultCols(m_statement.Get(), &count));
        if (m_columns && m_columns->GetCount() == count)
            return;
        std::vector<ResultColumn> columns;
        m_isMoney.clear();
        for (int index = 0; index < count; ++index) {
            // DescribeColumn reads m_isMoney[index], so this entry must exist first.
            m_isMoney.push_back(TextAttribute(index, SQL_DESC_TYPE_NAME).EqualsNoCase("money"));
            columns.push_back(DescribeColumn(index));
        }
        m_columns = std::make_shared<CsResultColumns>(std::move(columns));
    }

    ResultColumn DescribeColumn(int index) const {
        ResultColumn column;
        column.name = TextAttribute(index, SQL_DESC_LABEL);
        column.sourceTable = TextAttribute(index, SQL_DESC_BASE_TABLE_NAME);
        if (!column.sourceTable.IsEmpty())
            column.sourceField = TextAttribute(index, SQL_DESC_BASE_COLUMN_NAME);

        const SQLLEN type = NumberAttribute(index, SQL_DESC_CONCISE_TYPE);
        const auto* plain = std::ranges::find(kPlainTypes, type, &std::pair<SQLLEN, DataType>::first);
        column.type = plain == std::end(kPlainTypes) ? DataType::Memo : plain->second;
        // The type's name decides for money, whatever SQL type the driver reports.
        if (m_isMoney[index]) {
            column.type = DataType::Currency;
        } else if (type == SQL_NUMERIC || type == SQL_DECIMAL) {
            column.type = ResultColumn::DecimalType(Saturate<int>(NumberAttribute(index, SQL_DESC_SCALE)));
        } else if (type == SQL_BIGINT) {
            column.typing = ResultColumn::Typing::WideInteger;
        } else if (column.type == DataType::Text) {
            column.size = Saturate<int>(NumberAttribute(index, SQL_DESC_DISPLAY_SIZE));
            // PostgreSQL's driver makes up a size for a text that has none.
            constexpr int kUnboundedSize = 10'485'760;
            // A varchar(50) passes by its name and stays Text of size 50; a type named "text" does
            // not and becomes Memo. PostgreSQL names a GUID "uuid", so its SQL type has to admit
            // it.
            const bool bounded =
                type == SQL_GUID || TextAttribute(index, SQL_DESC_TYPE_NAME).Lower().Contains("char");
            if (!bounded || column.size <= 0 || column.size >= kUnboundedSize)
                column.type = DataType::Memo;
        }
        return column;
    }

    // ODBC counts columns from 1 and this buffer in bytes. An attribute of more than 255 units
    // comes back cut but terminated, which Check accepts as a success with information.
    CString TextAttribute(int index, SQLUSMALLINT field) const {
        std::array<SQLWCHAR, 256> text{};
        SQLSMALLINT bytes = 0;
        m_statement.Check(
            SQLColAttributeW(m_statement.Get(), index + 1, field, text.data(), sizeof text, &bytes, nullptr));
        return FromOdbcText(text.data());
    }

    SQLLEN NumberAttribute(int index, SQLUSMALLINT field) const {
        SQLLEN number = 0;
        m_statement.Check(
            SQLColAttributeW(m_statement.Get(), index + 1, field, nullptr, 0, nullptr, &number));
        return number;
    }

    /// Every value is read as text: a driver's own conversions cut what does not fit, without an error.
    void ReadValue(int index, CsSnapshot& result) {
        // Binary data is not fetched at all: such a column yields null.
        const DataType type = (*m_columns)[index].type;
        if (type == DataType::Binary || !ReadText(index))
            return result.AddNull();
        if (m_isMoney[index])
            StripCurrencyFormat(m_value);
        else if (IsNumber(type))
            std::ranges::replace(m_value, ',', '.'); // A driver may follow the process's locale.
        result.AddText(m_value, m_unkept);
    }

    /// Into m_value. False for null.
    bool ReadText(int index) {
        // A full chunk ends in a terminator, so 1024 units carry 1023 of text. ODBC reports the
        // length that was left before each call: a text of 2500 units gives 2500, 1477 and 454,
        // and the loop stops after 454.
        constexpr SQLLEN kCapacity = kChunkLength - 1;
        m_value.clear();
        m_unkept.reset();
        for (SQLLEN length = kChunkLength; length > kCapacity;) {
            SQLLEN bytes = 0;
            if (!m_statement.Check(SQLGetData(m_statement.Get(), index + 1, SQL_C_WCHAR, m_chunk.data(),
                                              sizeof m_chunk, &bytes)))
                break;
            if (bytes == SQL_NULL_DATA)
                return false;
            // When the driver cannot tell the total, a length above the capacity is assumed, so
            // the loop asks again until there is no more data.
            length = bytes == SQL_NO_TOTAL ? kChunkLength : bytes / static_cast<SQLLEN>(sizeof(SQLWCHAR));
            const std::span<const SQLWCHAR> units = std::span(m_chunk).first(std::min(length, kCapacity));
            // Once a chunk has yielded a character, later chunks are not searched.
            if (!m_unkept)
                m_unkept = FindUnkeptCharacter(
                    std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()));
            // A character beyond 16 bits comes as two surrogates. The high one already adds to
            // m_value, so the low one is skipped lest one character become two.
            for (const SQLWCHAR unit : units) {
                if (!QChar::isLowSurrogate(unit))
                    m_value += cp1250::FromUnicodeOrSubstitute(unit);
            }
        }
        return true;
    }

    static constexpr SQLLEN kChunkLength = 1024;

    CsOdbcHandle m_statement;
    std::shared_ptr<const CsResultColumns> m_columns;
    std::vector<bool> m_isMoney;

    // The driver reads the parameter from here.
    SQLINTEGER m_number = 0;
    QString m_text;
    SQLLEN m_textBytes = 0;

    std::array<SQLWCHAR, kChunkLength> m_chunk{};
    std::string m_value;
    std::optional<char32_t> m_unkept; ///< Of m_value.
};

} // namespace

std::unique_ptr<IPreparedQuery> PrepareOdbcQuery(const CsOdbcHandle& connection, const CString& statement) {
    return std::make_unique<OdbcQuery>(connection, statement);
}

} // namespace kavina
