/*
 * Turns query results and DAO failures into plain strings and values that a test can compare in
 * one line. Select opens a recordset, RemainingRecords walks it, and ValueText formats each field.
 * The two error helpers run an action and catch only CsDaoException, so other exceptions reach the
 * test.
 */
#include "platform/support/records.h"

#include "platform/data/iso_date.h"

namespace kavina::test {

std::string ValueText(const COleVariant& value) {
    switch (value.GetType()) {
    // A null prints like an empty text, so the two can't be told apart in the result.
    case VarType::Null: return {};
    case VarType::Text: return value.GetText().ToUtf8();
    case VarType::Bool: return *value.ToBool() ? "1" : "0";
    case VarType::Date: return FormatIsoDate(*value.ToDate())->Bytes();
    default: return value.ToDecimal()->ToString('.').Bytes();
    }
}

// Fields are joined by "|" and each record ends in a newline. The recordset is left at its end.
std::string RemainingRecords(CsDaoRecordset& records) {
    std::string text;
    for (; !records.IsEOF(); records.MoveNext()) {
        for (int index = 0; index < records.GetFieldCount(); ++index)
            text += (index > 0 ? "|" : "") + ValueText(records.GetFieldValue(index));
        text += '\n';
    }
    return text;
}

std::string Select(CsDaoDatabase& database, const CString& statement, const CString& filter,
                   const CString& sort) {
    CsDaoRecordset records(database);
    // Filter and sort are set before Open, which runs the query.
    records.SetFilter(filter);
    records.SetSort(sort);
    records.Open(statement);
    return RemainingRecords(records);
}

std::optional<DaoError> DaoErrorOf(const std::function<void()>& action) {
    try {
        action();
        return std::nullopt;
    } catch (const CsDaoException& error) {
        return error.GetError();
    }
}

std::string DaoMessageOf(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const CsDaoException& error) {
        return error.GetDescription().ToUtf8();
    }
}

} // namespace kavina::test
