/*
 * Declares a settings page whose controls are plain members, so they live as long as the page, and
 * whose overrides supply the set-up, the data exchange and the enabling of controls that the
 * common page code calls for.
 */
#pragma once

#include "preview/pdf_settings/page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace kavina {

/// "Dokument": the file's description, its version and the quality of its pictures.
class CdPdfSettingsDocument : public CdPdfSettingsBase {
public:
    explicit CdPdfSettingsDocument(tsPdfExportSettings& settings);

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    void OnPdfA(bool checked);

    QLineEdit m_author;
    QCheckBox m_useUser;
    QLineEdit m_title;
    QCheckBox m_useReportName;
    QLineEdit m_subject;
    QLineEdit m_keywords;
    QComboBox m_zoom;
    QCheckBox m_thumbnails;
    QComboBox m_version;
    QCheckBox m_pdfA;
    QComboBox m_pdfAVersion;
    QComboBox m_compression;
    QComboBox m_resolution;
};

} // namespace kavina
