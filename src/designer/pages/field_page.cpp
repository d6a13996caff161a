/*
 * Lets the user pick the item that a field prints, and maintain the document's local variables and
 * formulas on the way. The two free functions serve other pages: ChooseItem runs the page in a
 * nested sheet on a temporary field and passes back just the item, and DescribeItem gives the text
 * to show for it.
 */
#include "designer/pages/field_page.h"

#include "designer/pages/item_commands.h"
#include "engine/document.h"
#include "objects/items/item_array.h"

namespace kavina {

CFieldDlg::CFieldDlg(CObjPropertySheet& sheet, AggregateFormulas aggregates)
    : CsSourcePage(sheet, "Pole", aggregates) {
    AddBrowser({7, 7, 262, 144});
    AddControls({
        {m_addButton, u8"&Přidat", {275, 17, 50, 14}, Anchor::TopRight},
        {m_editButton, "&Upravit", {275, 35, 50, 14}, Anchor::TopRight},
        {m_deleteButton, "Smazat", {275, 53, 50, 14}, Anchor::TopRight},
    });
    AddTypeAndPreview();
    OnClick(m_addButton, [this] { EditItem(CsItemBrowser::kNone); });
    OnClick(m_editButton, [this] { EditItem(Browser().GetItem()); });
    OnClick(m_deleteButton, [this] { DeleteChosenItem(); });
}

void CFieldDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& field = static_cast<CoField&>(object);
    TransferItem(transfer, field);
    // Loading changes nothing in the field, so its aggregates need rebuilding only after a store.
    if (transfer.IsStoring())
        field.RebuildAggregateFields();
}

void CFieldDlg::OnItemChosen(int item) {
    // The preview prints the item's direct value, with no summing.
    Sheet().RebindSample(item, enSumType::Direct);
}

void CFieldDlg::UpdateControls() {
    CsSourcePage::UpdateControls();
    const ItemKind kind = Browser().GetKind();
    // Items of other kinds can be chosen here but not added, edited or deleted.
    const bool own = kind == ItemKind::LocalVariable || kind == ItemKind::Formula;
    m_addButton.setEnabled(own);
    EnableControls({&m_editButton, &m_deleteButton}, own && Browser().GetItem() != CsItemBrowser::kNone);
}

void CFieldDlg::EditItem(int item) {
    const bool formula = Browser().GetKind() == ItemKind::Formula;
    // An empty result leaves the list and the choice as they were.
    if (const auto edited = formula ? EditFormula(Sheet(), item) : EditVariable(Sheet(), item))
        Refill(*edited);
}

void CFieldDlg::DeleteChosenItem() {
    const int item = Browser().GetItem();
    // No neighbour is chosen in its place: OK would bind the fields to that one unasked.
    if (AskAndDeleteItem(Sheet(), item))
        Refill(CsItemBrowser::kNone);
}

void ChooseItem(CObjPropertySheet& owner, const CString& title, CsMixed<int>& item,
                const CString& mixedHint) {
    const int shown = item.GetOr(CoField::kNoItem);
    // A mixed item, or an index that is no longer valid, starts the sheet with -1, so nothing is
    // preselected.
    const auto field =
        owner.MakeWorkingField(owner.GetDocument().GetItems().IsValidIndex(shown) ? shown : -1);
    if (item.IsMixed())
        field->SetDisplayText(mixedHint);
    CObjPropertySheet sheet(title, owner);
    CFieldDlg page(sheet, AggregateFormulas::Refused);
    // The caller's setting changes only after a confirmed choice of a bound item. Cancelling
    // therefore keeps a mixed setting mixed.
    if (sheet.EditWorkingCopy(*field, {&page}) && field->GetBoundItem())
        item.Set(field->GetItem());
}

CString DescribeItem(const CRpDoc& document, const CsMixed<int>& item, StringId mixed) {
    if (item.IsMixed())
        return LoadResString(mixed);
    // An item that the document does not know gives an empty text.
    const CString* key = document.FindPromKey(item.GetOr(CoField::kNoItem));
    return key ? *key : CString();
}

} // namespace kavina
