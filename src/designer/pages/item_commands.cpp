/*
 * Runs the dialogs that add, edit or delete an item, and turns a confirmed answer into a captioned
 * command that the sheet runs on the document. An existing item is remembered by its key, because
 * an index may not hold once the items change; the command looks the index up again as it runs.
 * Afterwards the sheet learns of a changed key, and adding and editing return the index found
 * under the new one.
 */
#include "designer/pages/item_commands.h"

#include "designer/pages/formula_page.h"
#include "designer/pages/variable_dialog.h"
#include "engine/document.h"
#include "engine/model/editing.h"
#include "objects/items/item_array.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

/// Empty for a new item.
CString KeyOf(const CRpDoc& document, int item) {
    return item < 0 ? CString() : document.GetItems()[item].key;
}

// A new item has an empty key and so no former name to report. The index is searched for after the
// command has run, when the item is stored under newKey.
int FinishEdit(CObjPropertySheet& sheet, const CString& key, const CString& newKey) {
    if (!key.IsEmpty() && key != newKey)
        sheet.OnItemRenamed(key, newKey);
    return sheet.GetDocument().GetItems().FindKey(newKey);
}

} // namespace

std::optional<int> EditVariable(CObjPropertySheet& sheet, int item) {
    const CRpDoc& layout = sheet.GetDocument();
    CPrmDlg dialog(layout, item, sheet);
    if (!dialog.DoModal())
        return std::nullopt;
    const CString key = KeyOf(layout, item);
    const CString name = dialog.GetName();
    if (item < 0)
        sheet.RunItemCommand(
            {u8"přidat proměnnou", [name](CRpDoc& document) { AddLocalVariable(document, name); }});
    else
        sheet.RunItemCommand({u8"editovat proměnnou", [key, name](CRpDoc& document) {
                                  RenameItem(document, document.Items().FindKey(key), name);
                              }});
    return FinishEdit(sheet, key, MakeItemKey(ItemKind::LocalVariable, name));
}

std::optional<int> EditFormula(CObjPropertySheet& sheet, int item) {
    CObjPropertySheet nested(LoadResString(StringId::FormulaDefinition), sheet);
    nested.SetSingleObject(sheet.GetSingleObject());
    CVzorecDlg page(nested);
    // Cancelling returns here, before the command that stores the formula is made.
    if (!nested.EditWorkingCopy(*sheet.MakeWorkingField(item), {&page}))
        return std::nullopt;

    const CString key = KeyOf(sheet.GetDocument(), item);
    const CString name = page.GetName();
    const auto store = [key, name, text = page.GetText()](CRpDoc& document) {
        // An empty key becomes -1, which stands for a formula that is to be added.
        StoreFormula(document, key.IsEmpty() ? -1 : document.Items().FindKey(key), name, text);
    };
    page.StoreSumReset();
    sheet.RunItemCommand({item < 0 ? u8"přidat vzorec" : u8"editovat vzorec", store});
    return FinishEdit(sheet, key, MakeItemKey(ItemKind::Formula, name));
}

bool AskAndDeleteItem(CObjPropertySheet& sheet, int item) {
    const bool formula = sheet.GetDocument().GetItems().GetKind(item) == ItemKind::Formula;
    const CString question =
        FormatResMessage(StringId::ConfirmDeleteItem,
                         LoadResString(formula ? StringId::FormulaUnused : StringId::VariableUnused));
    if (GetErrorProcessor()->PromptByText(question, Answer::No, PromptButtons::YesNo,
                                          MessageIcon::Exclamation) != Answer::Yes)
        return false;
    const CString key = KeyOf(sheet.GetDocument(), item);
    sheet.RunItemCommand({formula ? u8"smazat vzorec" : u8"smazat proměnnou",
                          [key](CRpDoc& document) { DeleteItem(document, document.Items().FindKey(key)); }});
    // A deletion is reported as a rename to the unknown marker's key, so holders of references
    // need no second kind of notice.
    sheet.OnItemRenamed(key, CiProm::UnknownMarker().key);
    return true;
}

CString CheckItemName(const CRpDoc& document, ItemKind kind, int item, const CString& name) {
    const CString key = MakeItemKey(kind, name);
    // An unchanged name passes at once; otherwise the search below would find the item itself and
    // call its name taken.
    if (key == KeyOf(document, item))
        return {};
    if (name.Contains("<:") || name.Contains(":>"))
        return u8"Název nesmí obsahovat „<:“ ani „:>“.";
    return document.GetItems().FindKey(key) >= 0 ? u8"Tento název je již použit. Zvolte jiný." : u8"";
}

} // namespace kavina
