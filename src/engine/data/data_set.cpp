#include "engine/data/data_set.h"

#include "platform/data/sql/tokens.h"
#include "platform/values/number_text.h"
#include "toolkit/text/format.h"

#include <cmath>

namespace kavina {

CRpRecordset::CRpRecordset(CsDaoDatabase& database, const CString& source)
    : CsDaoRecordset(database), m_source(source), m_noData(source.IsEmpty()), m_empty(source.IsEmpty()) {}

CString CRpRecordset::GetWholeSourceStatement() const {
    return "SELECT * FROM " + QuoteSqlReference(m_source, GetDialect());
}

void CRpRecordset::OpenWithoutRecords() {
    SetFilter("1 = 0");
    Open(GetWholeSourceStatement());
    SetFilter({});
}

namespace {

bool IsIntegerType(VarType type) {
    switch (type) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8: return true;
    default: return false;
    }
}

/// The whole number a value stands for: an integer, or a real, amount or decimal without a fraction.
std::optional<std::int64_t> WholeNumber(const COleVariant& value) {
    const std::optional<std::int64_t> whole = value.ToInt64();
    if (!whole)
        return std::nullopt;
    if (IsIntegerType(value.GetType()))
        return whole;
    if (value.GetType() == VarType::R4 || value.GetType() == VarType::R8) {
        const double real = *value.ToDouble();
        return std::isfinite(real) && real == std::trunc(real) ? whole : std::nullopt;
    }
    if (value.GetType() == VarType::Currency || value.GetType() == VarType::Decimal) {
        const std::optional<Decimal96> exact = value.ToDecimal();
        return exact && *exact == Decimal96::FromInteger(*whole) ? whole : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool AppendLinkValueToFilter(const CRpRecordset& source, const CString& field, CRpRecordset& target) {
    const COleVariant value = source.HasValues() ? source.GetFieldValue(field) : COleVariant::Null();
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
        target.SetFilter(target.GetFilter() + IntToText(*whole));
        return true;
    }
    target.SetFilter({});
    if (source.HasNoData())
        target.SetNoData(true);
    else
        target.SetEmpty(true);
    return false;
}

} // namespace kavina
