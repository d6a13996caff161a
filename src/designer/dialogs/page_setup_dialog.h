#pragma once

#include "designer/dialogs/page_geometry.h"
#include "kavina/label_sheet.h"
#include "widgets/controls/radio_group.h"
#include "widgets/controls/spin_edit.h"
#include "widgets/dialogs/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <set>

namespace kavina {

/// What the two dialogs below share: the preview, and where on a sheet of labels printing starts.
class CsPageDialog : public CsDialog {
public:
    const CsPageSetupValues& GetValues() const { return m_values; }

protected:
    CsPageDialog(const CString& title, CSize size, const CsPageSetupValues& values, QWidget* parent);

    bool HasLabels() const { return m_values.page.typSestavy == ReportKind::Labels; }
    virtual CSize CountLabels() const { return CountFittingLabels(m_values); }
    /// False when no label fits.
    bool TakeLabelCounts();

    /// A group 198 wide and 45 high.
    void AddLabelOrder(int top);
    void ExchangeLabelOrder(CDataExchange& dx);
    /// Takes what is valid in the controls, and shows it.
    void Refresh();
    /// The same once a value is complete, after which the first label is on the sheet.
    void Settle();
    void UpdateControls() override;

    CsPageSetupValues m_values;
    CsPagePreview m_preview{m_values};
    CsSpinEdit m_firstSpin{1, 100};

private:
    void LimitFirstLabel();

    CsRadioGroup m_directionRadios{2};
};

/// "Nastavení stránky". It shows whole millimetres, and a length that the user leaves alone keeps its tenths;
/// one that the user has typed or stepped is what it shows.
class COkrajeDlg : public CsPageDialog {
public:
    explicit COkrajeDlg(const CsPageSetupValues& values, QWidget* parent = nullptr);

private:
    void AddPaperAndMargins();
    void AddLabelSizes();
    void OnFormatChosen();
    void ApplyFormat();

    void OnInitDialog() override { ApplyFormat(); }
    void DoDataExchange(CDataExchange& dx) override;
    void ExchangeLength(CDataExchange& dx, CsSpinEdit& spin, int CsPageSetup::*length, int min, int max);
    void UpdateControls() override;
    bool OnOK() override;

    const CsPageSetup m_stored;
    std::set<const CsSpinEdit*> m_typed;

    QComboBox m_formatCombo;
    CsRadioGroup m_orientationRadios{2};
    QLabel m_orientationPicture;
    CsSpinEdit m_paperWidthSpin{50, 500};
    CsSpinEdit m_paperHeightSpin{50, 500};
    CsSpinEdit m_topSpin;
    CsSpinEdit m_leftSpin;
    CsSpinEdit m_rightSpin;
    CsSpinEdit m_bottomSpin;
    CsSpinEdit m_widthSpin{50, 500};
    CsSpinEdit m_partsSpin{1, 3};
    CsSpinEdit m_labelHeightSpin{15, 100};
    CsSpinEdit m_horizontalGapSpin{0, 20};
    CsSpinEdit m_verticalGapSpin{0, 20};
};

/// "Nastavení štítků", before labels are printed.
class CdPrvniStitek : public CsPageDialog {
public:
    explicit CdPrvniStitek(const LabelSheet& sheet);

    void StoreTo(LabelSheet& sheet) const;

private:
    CSize CountLabels() const override { return m_keepCount ? m_storedCount : CsPageDialog::CountLabels(); }
    void DoDataExchange(CDataExchange& dx) override;
    bool OnOK() override;

    CSize m_storedCount;
    bool m_keepCount = true;
    QCheckBox m_keepCountCheck;
};

} // namespace kavina
