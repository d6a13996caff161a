#pragma once

#include "designer/pages/pen_page.h"

namespace kavina {

/// "Čára". A line that is no longer oblique is straightened along its longer side.
class CLineDlg : public CsPenPage {
public:
    explicit CLineDlg(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;

    CsMixed<bool> m_oblique;
    QCheckBox m_obliqueBox;
};

} // namespace kavina
