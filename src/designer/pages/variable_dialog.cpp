/*
 * Shows the name in a text field and, when the dialog saves, has CheckItemName() judge it before a
 * caller takes it from GetName().
 */
#include "designer/pages/variable_dialog.h"

#include "designer/pages/item_commands.h"
#include "engine/document.h"
#include "objects/items/item_array.h"

namespace kavina {

// A negative item starts with an empty name; any other must be a valid index into GetItems().
CPrmDlg::CPrmDlg(const CRpDoc& document, int item, QWidget& parent)
    : CsDialog(u8"Lokální proměnná", {190, 58}, &parent), m_document(document), m_item(item),
      m_name(item < 0 ? CString() : document.GetItems()[item].label) {
    AddControls({
        {Static::Label, u8"Název proměnné", {7, 7, 176, 10}},
        {m_nameEdit, {7, 18, 176, 12}},
    });
    AddOkCancel();
}

void CPrmDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_nameEdit, m_name);
    if (!dx.IsSaving())
        return;
    if (const CString fault = CheckItemName(m_document, ItemKind::LocalVariable, m_item, m_name);
        !fault.IsEmpty())
        dx.Fail(m_nameEdit, fault);
}

} // namespace kavina
