#pragma once

#include "designer/designer_settings.h"
#include "widgets/controls/font_combo.h"
#include "widgets/controls/radio_group.h"
#include "widgets/controls/spin_edit.h"
#include "widgets/dialogs/dialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kavina {

class CRpView;

/// "Nastavení". It edits a copy, and stores nothing.
class CdSettings : public CsDialog {
public:
    /// Browsing starts in the data folder of `rootFolder`.
    CdSettings(CsDesignerSettings settings, CString rootFolder, QWidget* parent = nullptr);

    /// After OK.
    const CsDesignerSettings& GetSettings() const { return m_settings; }

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void Browse();

    CsDesignerSettings m_settings;
    CString m_rootFolder;

    QLineEdit m_databaseEdit;
    QPushButton m_browseButton;
    CsSpinEdit m_gridSpin{10, 50};
    CsSpinEdit m_cursorSpin{10, 50};
    CFontComboBox m_faceCombo;
    QLineEdit m_sizeEdit;
    QCheckBox m_copiesCheck;
    QCheckBox m_blackCheck;
    QCheckBox m_setPaperCheck;
    CsRadioGroup m_placementRadios{3};
};

/// Runs the dialog and, after OK, stores the settings. With a view it starts from the values of the view and
/// its document, and gives them the new ones. A database that cannot be opened is reported, and stored all
/// the same.
void EditDesignerSettings(CRpView* view, const CString& rootFolder);

} // namespace kavina
