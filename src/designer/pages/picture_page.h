#pragma once

#include "designer/pages/pen_page.h"
#include "objects/picture/picture.h"

namespace kavina {

/// "Obrázek": the file, or the item that names one. OK gives a picture from a file its own size.
class CBmpDlg : public CsPenPage {
public:
    explicit CBmpDlg(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    void Browse();

    CsMixed<CString> m_path;
    CsMixed<PictureSource> m_source;
    CsMixed<int> m_item;
    CsMixed<PictureFolder> m_folder;
    CsMixed<PicturePlacement> m_placement;

    CsRadioGroup m_sourceRadios{2}, m_folderRadios{4}, m_placementRadios{4};
    QLineEdit m_pathEdit;
    QLabel m_itemLabel;
    QPushButton m_browseButton, m_itemButton;
};

} // namespace kavina
