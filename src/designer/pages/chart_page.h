#pragma once

#include "designer/pages/object_page.h"
#include "objects/chart/chart_settings.h"
#include "widgets/dialogs/group_frame.h"

namespace kavina {

class CoGraf;

/// "Graf": the type, the section that gives the points, and the three data fields. Those are edited as copies
/// of the last chart's; the other charts take only their items.
class CdGraf : public CObjPropertyPage {
public:
    explicit CdGraf(CObjPropertySheet& sheet);

private:
    struct DataField {
        std::unique_ptr<CoField> copy;
        bool edited = false;
        QPushButton button;
        QLabel label;
    };

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;

    void AddPieControls();
    void TransferField(CsTransfer transfer, DataField& edited, CoField& field, bool whole);
    void EditField(DataField& field);

    CsMixed<ChartType> m_type;
    CsMixed<ChartLabels> m_labels, m_legend;
    CsMixed<CString> m_section;
    const CoGraf* m_lastChart = nullptr;
    DataField m_x, m_y, m_y2;

    QComboBox m_typeCombo, m_sectionCombo;
    QLabel m_y2Caption;
    CsGroupFrame m_labelsGroup, m_legendGroup;
    CsRadioGroup m_labelsRadios{4}, m_legendRadios{4};
};

} // namespace kavina
