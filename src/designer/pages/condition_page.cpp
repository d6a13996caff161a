#include "designer/pages/condition_page.h"

#include "designer/pages/field_page.h"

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
    transfer(m_conditional, object.Condition().enabled);
    transfer(m_item, object.Condition().item);
}

void CdCond::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, m_modeRadios, m_conditional);
}

void CdCond::UpdateControls() {
    const bool conditional = m_conditional.Is(true);
    m_chooseButton.setEnabled(conditional);
    SetLabelText(m_itemLabel,
                 conditional ? DescribeItem(GetDocument(), m_item, StringId::MixedConditions) : CString());
}

} // namespace kavina
