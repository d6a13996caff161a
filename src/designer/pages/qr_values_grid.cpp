/*
 * Shows the values of one QR type at a time, while `m_values` keeps those of the other types as
 * well. Edits reach `m_values` through the key of their row, and `Store` passes on what differs
 * from `m_loaded`.
 */
#include "designer/pages/qr_values_grid.h"

namespace kavina {
namespace {

enum Column { kLabelColumn, kValueColumn };

} // namespace

CsQrValuesGrid::CsQrValuesGrid() {
    AddColumn(LoadResString(StringId::DescriptionColumn), 143);
    AddColumn(LoadResString(StringId::ValueColumn), 100);
    connect(this, &CHGrid::Edited, this,
            [this] { m_values.SetData(m_keyOfRow.at(currentRow()), GetValue()); });
}

void CsQrValuesGrid::Store(CaQrData& values) const {
    // Values that the user left as loaded are skipped, so the target keeps its own there.
    for (const CsQrData& value : m_values)
        if (value.data != m_loaded.GetData(value.key))
            values.SetData(value.key, value.data);
}

void CsQrValuesGrid::ShowType(enQrType type) {
    DeleteRows();
    m_keyOfRow.clear();
    for (const CsQrData& value : m_values) {
        if (!value.BelongsTo(type))
            continue;
        // Row n of the grid belongs to key n of this list, so the two must be cleared and filled
        // together.
        m_keyOfRow.push_back(value.key);
        AddRow({LoadResString(value.definition->label), value.data});
        SetCellEditable(rowCount() - 1, kLabelColumn, false);
    }
    resizeColumnToContents(kLabelColumn);
    setCurrentCell(0, kLabelColumn);
}

void CsQrValuesGrid::RenameItem(const CString& key, const CString& newKey) {
    // Renamed in both sets; otherwise `Store` would take the rename for an edit by the user.
    m_loaded.RenameReferences(key, newKey);
    m_values.RenameReferences(key, newKey);
    for (int index = 0; index < rowCount(); ++index)
        SetCellText(index, kValueColumn, m_values.GetData(m_keyOfRow[index]));
}

bool CsQrValuesGrid::IsOnValue() const {
    return currentColumn() == kValueColumn;
}

CString CsQrValuesGrid::GetValue() const {
    return GetCellText(currentRow(), kValueColumn);
}

void CsQrValuesGrid::SetValue(const CString& value) {
    SetCellText(currentRow(), kValueColumn, value);
    // Written to the set directly, so that it does not depend on the `Edited` signal. A row must
    // be current.
    m_values.SetData(m_keyOfRow.at(currentRow()), value);
}

} // namespace kavina
