#include "engine/data/data_set.h"

#include "platform/data/sql/tokens.h"
#include "platform/values/number_text.h"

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

bool AppendLinkValueToFilter(const CRpRecordset& source, const CString& field, CRpRecordset& target) {
    const COleVariant value = source.HasValues() ? source.GetFieldValue(field) : COleVariant::Null();
    if (value.GetType() == VarType::I4) {
        target.SetFilter(target.GetFilter() + IntToText(*value.ToLong()));
        return true;
    }
    if (value.GetType() == VarType::Text) {
        target.SetFilter(target.GetFilter() + '\'' + QuoteSqlString(value.GetText()) + '\'');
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
