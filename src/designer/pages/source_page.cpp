/*
 * Lets the user pick the item that fields print from a tree and a list, and keeps the choice in
 * m_item for all fields of the sheet. TransferItem collects the items on loading and writes the
 * choice back on storing. In between, OnChoiceChanged follows the browser and hands each choice to
 * the derived page through OnItemChosen. The open branches of the tree are kept in the view, so
 * they outlast the page.
 */
#include "designer/pages/source_page.h"

#include "designer/view.h"
#include "engine/document.h"
#include "formula/named_formula.h"
#include "objects/items/item_array.h"
#include "toolkit/error_processor.h"
#include "widgets/controls/tree_state.h"

namespace kavina {

CsSourcePage::CsSourcePage(CObjPropertySheet& sheet, const CString& caption, AggregateFormulas aggregates)
    : CObjPropertyPage(sheet, caption), m_aggregates(aggregates) {
    On(m_browser, &CsItemBrowser::ChoiceChanged, [this] { OnChoiceChanged(); });
    connect(&m_browser, &CsItemBrowser::DoubleClicked, this, [this] { Sheet().PressOk(); });
}

void CsSourcePage::AddBrowser(const DialogRect& place) {
    constexpr int kGap = 4;
    constexpr int kLabelHeight = 10;
    // A width of 318 at x = 7 gives two halves of 157: the tree starts at 7, the list at 168, and
    // the list ends at 325.
    const int half = (place.width - kGap) / 2;
    const int top = place.y + kLabelHeight;
    const int rest = place.height - kLabelHeight;
    AddControls({
        {m_kindLabel, {place.x, place.y, place.width, kLabelHeight}},
        {m_browser.Tree(), {place.x, top, half, rest}},
        {m_browser.List(), {place.x + half + kGap, top, half, rest}},
    });
    Resizer().CreateSplitContainer("Panel", m_browser.Tree(), m_browser.List());
    Resizer().SetAnchor("Panel", Anchor::All);
}

void CsSourcePage::AddTypeAndPreview() {
    AddControls({
        {Static::Label, u8"Datový typ:", {7, 155, 46, 10}, Anchor::BottomLeft},
        {m_typeLabel, {55, 155, 270, 10}, Anchor::BottomWide},
    });
    AddPreview();
}

void CsSourcePage::TransferItem(CsTransfer transfer, CoField& field) {
    int item = field.GetItem();
    // A field without an item is left out, so it has no say in whether the other fields agree.
    if (transfer.IsLoading() && item == CoField::kNoItem)
        return;
    transfer(m_item, item);
    field.SetItem(item);
}

void CsSourcePage::OnInitDialog() {
    // True only if no field had an item at the start. Fields with differing items are not asked
    // about in OnApply.
    m_askWhenEmpty = !m_item.IsCommon() && !m_item.IsMixed();
    FillBrowser(m_browser, Sheet().GetView(), m_item.GetOr(CsItemBrowser::kNone));
}

void CsSourcePage::Refill(int item) {
    // Must come before FillBrowser, which restores the branches from this state. FillBrowser also
    // blocks the browser's signals, so the choice is passed on by hand.
    Sheet().GetView().ItemTreeState().Save(m_browser.Tree(), 0);
    FillBrowser(m_browser, Sheet().GetView(), item);
    OnChoiceChanged();
}

void CsSourcePage::OnChoiceChanged() {
    const int item = m_browser.GetItem();
    if (item == CsItemBrowser::kNone) {
        // The objects keep their items, and so the formats that go with them.
        m_item.Withdraw();
        return Sheet().RestoreSampleBinding();
    }
    // Comes before OnItemChosen, which may bind the sample to another item, so that withdrawing
    // the choice can bring the old binding back.
    Sheet().KeepSampleBinding();
    m_item.Set(item);
    OnItemChosen(item);
}

void CsSourcePage::UpdateControls() {
    SetLabelText(m_kindLabel, m_browser.GetKindCaption());
    SetLabelText(m_typeLabel, DescribeType(*Sheet().GetSampleField(), m_item.IsCommon()));
}

bool CsSourcePage::OnApply() {
    // Asks only on the active page, and any answer but Yes keeps the sheet open.
    if (!m_item.IsCommon() && m_askWhenEmpty && Sheet().GetActivePage() == this &&
        GetErrorProcessor()->PromptById(StringId::ConfirmNoField, Answer::No, PromptButtons::YesNo) !=
            Answer::Yes)
        return false;
    const CiVzorec* formula = GetDocument().FindPromFormula(m_item.GetOr(CoField::kNoItem));
    if (m_aggregates == AggregateFormulas::Refused && formula && !formula->GetAggregates().empty())
        return Refuse(m_browser.Tree(), LoadResString(StringId::FormulaWithSumRefused));
    Sheet().GetView().ItemTreeState().Save(m_browser.Tree(), 0);
    return true;
}

// The tree must be filled before its branches can be restored, and the selection comes last. With
// signals blocked, callers have to react to the new choice themselves.
void FillBrowser(CsItemBrowser& browser, CRpView& view, int item) {
    const QSignalBlocker quiet(browser);
    browser.Fill(view.GetDocument().GetItems());
    view.ItemTreeState().Restore(browser.Tree(), 0);
    browser.Select(item);
}

CString DescribeType(const CoField& field, bool chosen) {
    return chosen ? field.GetTypeName() : kNoFieldChosen;
}

} // namespace kavina
