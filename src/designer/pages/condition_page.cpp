/*
 * Edits whether objects are shown unconditionally or by the value of an item. Transfer hides the
 * leftover item of an unconditional object, the button opens a nested sheet to choose one, and
 * OnApply refuses a condition without a valid item.
 */
#include "designer/pages/condition_page.h"

#include "designer/pages/field_page.h"
#include "engine/document.h"
#include "objects/items/item_array.h"

namespace kavina {

CdCond::CdCond(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, u8"Podmínka") {
    AddControls({
        {Static::Group, "Objekt bude zobrazen:", {7, 4, 318, 198}, Anchor::All},
        {m_modeRadios[0], u8"vždy", {14, 19, 120, 10}},
        {m_modeRadios[1], u8"při splnění podmínky", {14, 32, 120, 10}},
        {m_chooseButton, u8"Podmínka", {26, 47, 56, 14}},
        {m_itemLabel, {88, 47, 230, 14}, Anchor::Wide},
    });
    OnClick(m_chooseButton, [this] {
        const bool single = Sheet().GetSingleObject() != nullptr;
        ChooseItem(Sheet(),
                   LoadResString(single ? StringId::ObjectConditionTitle : StringId::ObjectsConditionTitle),
                   m_item, LoadResString(StringId::SetConditionForAll));
    });
}

void CdCond::Transfer(CsTransfer transfer, CoObj& object) {
    CsCondition& condition = object.Condition();
    // The item of an object that is always shown was never chosen, and it is not saved: the chooser must
    // not offer it as the user's choice.
    const int shown = condition.enabled ? condition.item : CoField::kNoItem;
    // Has to follow the line that sets `shown`, which needs the flag as it stood before a store
    // overwrites it.
    transfer(m_conditional, condition.enabled);
    int item = shown;
    transfer(m_item, item);
    // An object that holds item 7 but is always shown presents kNoItem. If nothing is chosen, both
    // values stay equal and the 7 is left alone.
    if (item != shown)
        condition.item = item;
}

void CdCond::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, m_modeRadios, m_conditional);
}

bool CdCond::OnApply() {
    // Mixed items pass, as there is no single index to check.
    if (m_conditional.Is(true) && m_item.IsCommon() &&
        !GetDocument().GetItems().IsValidIndex(m_item.GetOr(CoField::kNoItem)))
        return Refuse(m_chooseButton, kNoFieldChosen);
    return true;
}

void CdCond::UpdateControls() {
    const bool conditional = m_conditional.Is(true);
    m_chooseButton.setEnabled(conditional);
    SetLabelText(m_itemLabel,
                 conditional ? DescribeItem(GetDocument(), m_item, StringId::MixedConditions) : CString());
}

} // namespace kavina
