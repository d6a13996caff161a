#pragma once

#include <QButtonGroup>
#include <QRadioButton>

#include <memory>
#include <vector>

namespace kavina {

/// Owns radio buttons that exclude each other: `{m_align[0], u8"&Vlevo", {…}}` is a row of a dialog's table.
/// QButtonGroup::idClicked gives the index that the user chose.
class CsRadioGroup : public QButtonGroup {
public:
    explicit CsRadioGroup(int count);

    QRadioButton& operator[](int index) const { return *m_buttons.at(index); }

    /// -1 is no choice, and so is any index that has no button.
    int GetIndex() const { return checkedId(); }
    void SetIndex(int index);
    void SetEnabled(bool enabled);

private:
    std::vector<std::unique_ptr<QRadioButton>> m_buttons;
};

} // namespace kavina
