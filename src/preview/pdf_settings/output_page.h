#pragma once

#include "preview/pdf_settings/page.h"
#include "widgets/controls/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace kavina {

/// "Nastavení výstupu": which file is written, and what then happens to it. The placeholders that it offers
/// for the file's name are only stored.
class CdPdfSettingsCommon : public CdPdfSettingsBase {
public:
    CdPdfSettingsCommon(tsPdfExportSettings& settings, bool fromExport);

private:
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnAlwaysAsk();
    void Browse();
    void ShowPlaceholders();
    void InsertPlaceholder(const QString& placeholder);

    bool m_fromExport;
    bool m_caretPlaced = false; ///< The name's edit has had the focus.
    QCheckBox m_alwaysAsk;
    QLineEdit m_fileName;
    QPushButton m_browse;
    QPushButton m_placeholders;
    CsRadioGroup m_overwrite{4};
    QComboBox m_beforeFirst;
    QCheckBox m_openSettings;
    CsRadioGroup m_fileAction{3};
    QCheckBox m_openFolder;
};

} // namespace kavina
