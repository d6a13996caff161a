#include "designer/dialogs/conversion_dialog.h"

namespace kavina {

CdPrevod::CdPrevod(const FieldConversionRequest& request)
    : CsDialog(u8"Převod políček databáze", {230, 119}) {
    AddControls({
        {Static::Group, u8"Neznámé pole", {7, 7, 216, 48}},
        {Static::Label, u8"Jméno", {14, 21, 42, 12}},
        {m_columnLabel, {60, 21, 156, 12}},
        {Static::Label, "Tabulku", {14, 36, 42, 12}},
        {m_tableLabel, {60, 36, 156, 12}},
        {Static::Label, u8"Převést na", {7, 62, 49, 12}},
        {m_targetCombo, {60, 62, 163, 12}},
        {m_allFieldsCheck, u8"Automaticky převést všechna pole", {60, 79, 163, 10}},
    });
    AddOkCancel();

    // The names come from a file, so nothing in them is markup.
    m_columnLabel.setTextFormat(Qt::PlainText);
    m_columnLabel.setText(request.column.ToQString());
    m_tableLabel.setTextFormat(Qt::PlainText);
    m_tableLabel.setText(request.table.ToQString());
    // A table that no item names yet may be typed.
    m_targetCombo.setEditable(true);
    FillComboTexts(m_targetCombo, request.tables);
    if (!request.tables.empty())
        m_conversion.table = request.tables.front();
}

void CdPrevod::DoDataExchange(CDataExchange& dx) {
    DDX_CBString(dx, m_targetCombo, m_conversion.table);
    DDX_Check(dx, m_allFieldsCheck, m_conversion.allFields);
}

} // namespace kavina
