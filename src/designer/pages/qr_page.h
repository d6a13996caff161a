#pragma once

#include "designer/pages/pen_page.h"
#include "objects/qr/qr_code.h"
#include "widgets/controls/spin_edit.h"

namespace kavina {

/// "QR kód": how the symbol is made, and its border. What it holds is on the text page.
class CdQRcode : public CsPenPage {
public:
    explicit CdQRcode(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;

    CsQrSettings m_settings;

    QComboBox m_levelCombo, m_encodingCombo;
    CsSpinEdit m_quietZoneSpin, m_versionSpin;
    QCheckBox m_autoVersionBox;
    CsRadioGroup m_utf8Radios{2};
    QLabel m_adviceLabel;
};

} // namespace kavina
