#pragma once

#include "designer/pages/object_page.h"
#include "widgets/controls/color_combo.h"
#include "widgets/controls/font_combo.h"

#include <tuple>

namespace kavina {

/// "Písmo": the font, colour, alignment and line breaking of texts and fields. A new size scales the box too.
class CFormatDlg : public CObjPropertyPage {
public:
    explicit CFormatDlg(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void WriteSample(CoText& sample) override;
    void ReadSample(CoField& sample) override;
    std::function<void()> KeepSampleValues() override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnKillActive() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// As OnApply and OnKillActive check it, when the edit loses the focus.
    void CheckCellCount();

    void AddFontControls();
    void AddLayoutControls();
    void FillScripts();
    void TransferSettings(CsTransfer transfer, CsTextSettings& settings);
    /// What `TransferSettings` moves.
    auto TextSettingValues() {
        return std::tie(m_alignment, m_grows, m_keepWhole, m_wordBreak, m_forceBreak, m_formatted, m_inCells,
                        m_cellCount, m_cellFiller, m_color);
    }
    void TransferFont(CsTransfer transfer, LOGFONT& font, bool inCells);
    void ExchangeFace(CDataExchange& dx);
    void ExchangeSize(CDataExchange& dx);
    void ExchangeRotation(CDataExchange& dx);
    /// Switches off what the other switches rule out.
    void ApplySwitchRules();

    CsMixed<CString> m_face;
    CsMixed<int> m_style;    ///< 2 × bold + italic.
    CsMixed<int> m_height;   ///< Tenths of a point.
    CsMixed<int> m_rotation; ///< Degrees, as the user sees them.
    CsMixed<std::uint8_t> m_charSet;
    CsMixed<bool> m_strikeOut, m_underline;
    COLORREF m_color = kBlack;
    CsMixed<TextAlignment> m_alignment;
    CsMixed<bool> m_grows, m_keepWhole, m_wordBreak, m_forceBreak, m_formatted, m_inCells;
    CsMixed<int> m_cellCount;
    bool m_checkingCellCount = false;
    /// After OnKillActive has told of a bad count, so that one value gives one message.
    bool m_cellCountTold = false;
    CsMixed<CString> m_cellFiller;

    CFontComboBox m_faceCombo;
    QComboBox m_styleCombo, m_scriptCombo;
    CSizeComboBox m_sizeCombo;
    CCBColor m_colorCombo;
    CsRadioGroup m_alignmentRadios{3};
    QCheckBox m_strikeOutBox, m_underlineBox, m_formattedBox;
    QCheckBox m_growsBox, m_keepWholeBox, m_wordBreakBox, m_forceBreakBox, m_inCellsBox;
    QLineEdit m_cellCountEdit, m_cellFillerEdit, m_rotationEdit;
};

} // namespace kavina
