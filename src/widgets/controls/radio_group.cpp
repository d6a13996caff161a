/*
 * Creates radio buttons whose ids are their indexes, and sets or clears the choice among them.
 */
#include "widgets/controls/radio_group.h"

namespace kavina {

CsRadioGroup::CsRadioGroup(int count) {
    for (int index = 0; index < count; ++index)
        addButton(m_buttons.emplace_back(std::make_unique<QRadioButton>()).get(), index);
}

void CsRadioGroup::SetIndex(int index) {
    // An index without a button gives null here and falls through to clearing the choice.
    if (QAbstractButton* chosen = button(index))
        return chosen->setChecked(true);

    // An exclusive group will not let go of its choice.
    setExclusive(false);
    for (const auto& each : m_buttons)
        each->setChecked(false);
    setExclusive(true);
}

void CsRadioGroup::SetEnabled(bool enabled) {
    for (const auto& each : m_buttons)
        each->setEnabled(enabled);
}

} // namespace kavina
