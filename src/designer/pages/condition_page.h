#pragma once

#include "designer/pages/object_page.h"

namespace kavina {

/// "Podmínka": whether objects are printed always, or only while an item is true.
class CdCond : public CObjPropertyPage {
public:
    explicit CdCond(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    /// A condition needs an item.
    bool OnApply() override;

    CsMixed<bool> m_conditional;
    CsMixed<int> m_item;

    CsRadioGroup m_modeRadios{2};
    QPushButton m_chooseButton;
    QLabel m_itemLabel;
};

} // namespace kavina
