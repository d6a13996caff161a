/*
 * Opens a report table without records and turns a value of one data set into the end of another's
 * filter, marking the target when there is no value to link by.
 */
#include "engine/data/data_set.h"

#include "platform/data/sql/tokens.h"
#include "platform/values/number_text.h"
#include "toolkit/text/format.h"

namespace kavina {

// Without a source, both marks are set, so HasValues is false from the start.
CRpRecordset::CRpRecordset(CsDaoDatabase& database, const CString& source)
    : CsDaoRecordset(database), m_source(source), m_noData(source.IsEmpty()), m_empty(source.IsEmpty()) {}

CString CRpRecordset::GetWholeSourceStatement() const {
    return "SELECT * FROM " + QuoteSqlReference(m_source, GetDialect());
}

void CRpRecordset::OpenWithoutRecords() {
    // The condition holds for no row, and must be set before the opening to take effect.
    SetFilter("1 = 0");
    Open(GetWholeSourceStatement());
    SetFilter({});
}

namespace {

/// The whole number a value stands for: an integer, or a real, amount or decimal without a fraction. Its
/// decimal form judges them all alike.
std::optional<std::int64_t> WholeNumber(const COleVariant& value) {
    if (value.GetType() == VarType::Bool || value.GetType() == VarType::Date)
        return std::nullopt;
    const std::optional<std::int64_t> whole = value.ToInt64();
    const std::optional<Decimal96> exact = whole ? value.ToDecimal() : std::nullopt;
    // The comparison rejects fractions: 7.0 equals 7 and passes, while 2.5 equals no whole number.
    return exact && *exact == Decimal96::FromInteger(*whole) ? whole : std::nullopt;
}

} // namespace

bool AppendLinkValueToFilter(const CRpRecordset& source, const CString& field, CRpRecordset& target) {
    // Without current values the field is not looked up, so a wrong name goes unnoticed until
    // there is a record.
    const COleVariant value = source.HasValues() ? source.GetFieldValue(field) : COleVariant::Null();
    // An empty text still counts as a value and links by ''.
    if (value.GetType() == VarType::Text) {
        target.SetFilter(target.GetFilter() + '\'' + QuoteSqlString(value.GetText()) + '\'');
        return true;
    }
    if (!value.IsEmptyOrNull()) {
        const std::optional<std::int64_t> whole = WholeNumber(value);
        if (!whole) {
            throw CsDaoException(DaoError::ValueDoesNotFit,
                                 FormatText(u8"Hodnota sloupce %s tabulky %s nemůže propojit tabulku %s.",
                                            field, source.GetSource(), target.GetSource()));
        }
        // "ID = " with the value 7 becomes "ID = 7".
        target.SetFilter(target.GetFilter() + IntToText(*whole));
        return true;
    }
    target.SetFilter({});
    // Missing data passes on for the whole run, whereas emptiness concerns only the current value.
    // Success clears neither mark.
    if (source.HasNoData())
        target.SetNoData(true);
    else
        target.SetEmpty(true);
    return false;
}

} // namespace kavina
