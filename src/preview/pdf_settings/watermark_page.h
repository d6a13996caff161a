/*
 * Declares the watermark page, which holds its preview as a member bound to the same settings that
 * its controls edit; a save and a repaint are therefore enough to show a change.
 */
#pragma once

#include "preview/pdf_settings/page.h"
#include "preview/pdf_settings/watermark_preview.h"
#include "widgets/controls/color_combo.h"
#include "widgets/controls/font_combo.h"
#include "widgets/controls/spin_edit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace kavina {

/// "Vodoznak", with a preview that follows every change.
class CdPdfSettingsWm : public CdPdfSettingsBase {
public:
    explicit CdPdfSettingsWm(tsPdfExportSettings& settings);

private:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    // To be called once, after the lists are filled; a second call would connect the signals twice
    // and save twice for each edit.
    void FollowEdits();

    QLineEdit m_text;
    CFontComboBox m_font;
    CSizeComboBox m_size;
    CsColorComboBox m_color;
    QToolButton m_bold;
    QToolButton m_italic;
    QToolButton m_underline;
    QCheckBox m_outline;
    QLineEdit m_strokeWidth;
    // Whole degrees; 360 would equal 0.
    CsSpinEdit m_rotation{0, 359};
    QComboBox m_level;
    QComboBox m_vertical;
    QComboBox m_horizontal;
    CsWmPreview m_preview;
};

} // namespace kavina
