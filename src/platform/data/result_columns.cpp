/*
 * Qualifies the names that several columns of a result share and indexes all columns by upper-case
 * name. The constructor does both, so Find is a single lookup.
 */
#include "platform/data/result_columns.h"

#include "kavina/currency.h"

namespace kavina {

DataType ResultColumn::DecimalType(int places) {
    return places <= COleCurrency::kDecimals ? DataType::Currency : DataType::Double;
}

CString JoinQualifiedName(const CString& table, const CString& name) {
    return table.IsEmpty() || name.IsEmpty() ? table + name : table + '.' + name;
}

CsResultColumns::CsResultColumns(std::vector<ResultColumn> columns) : m_columns(std::move(columns)) {
    std::vector<bool> shared(m_columns.size());
    for (int index = 0; index < GetCount(); ++index) {
        const auto [first, isNew] = m_byUpperName.try_emplace(m_columns[index].name.Upper(), index);
        if (!isNew)
            shared[first->second] = shared[index] = true;
    }
    // A separate pass, because the first column of a shared name is marked only when a later one
    // turns up. Orders.Id and Items.ID give the keys ID, ORDERS.ID and ITEMS.ID, and Find("id")
    // still gives 0.
    for (int index = 0; index < GetCount(); ++index) {
        if (ResultColumn& column = m_columns[index]; shared[index]) {
            column.name = JoinQualifiedName(column.sourceTable, column.name);
            m_byUpperName.try_emplace(column.name.Upper(), index);
        }
    }
}

int CsResultColumns::Find(const CString& name) const {
    const auto found = m_byUpperName.find(name.Upper());
    return found == m_byUpperName.end() ? -1 : found->second;
}

} // namespace kavina
