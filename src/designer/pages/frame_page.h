#pragma once

#include "designer/pages/pen_page.h"

namespace kavina {

/// "Rámeček": the outline, fill and shape of frames, and of the boxes of texts.
class CRectDlg : public CsPenPage {
public:
    explicit CRectDlg(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;

    CsMixed<bool> m_filled, m_staysOpen;
    COLORREF m_fillColor = kSilver;
    CsMixed<enObjShape> m_shape;
    CsMixed<int> m_cornerX, m_cornerY;

    QCheckBox m_filledBox, m_staysOpenBox;
    CCBColor m_fillColorCombo;
    CsRadioGroup m_shapeRadios{3};
    QLineEdit m_cornerXEdit, m_cornerYEdit;
};

} // namespace kavina
