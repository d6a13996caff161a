#pragma once

#include "designer/pages/reset_combo.h"
#include "designer/pages/source_page.h"

namespace kavina {

enum class SummaryUse {
    Field,
    ChartValues, ///< Only what gives a number is offered, and that may be the item itself.
};

/// "Součet": what one field summarizes, how, and where it starts again.
class CSummaryDlg : public CsSourcePage {
public:
    CSummaryDlg(CObjPropertySheet& sheet, SummaryUse use);

    bool ServesOneField() const { return m_fieldCount == 1; }

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnInitDialog() override;
    void OnItemChosen(int item) override;
    std::function<void()> KeepSampleValues() override;
    void DoDataExchange(CDataExchange& dx) override;

    void FillFunctions(int item);
    bool IsSummable(int item) const;

    SummaryUse m_use;
    int m_fieldCount = 0;
    enSumType m_function = enSumType::Count;

    QComboBox m_functionCombo;
    CsResetCombo m_resetCombo;
};

} // namespace kavina
