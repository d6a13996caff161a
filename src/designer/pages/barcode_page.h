/*
 * Declares a property page whose overrides carry barcode settings between the selected objects,
 * the members below and the controls, with a size list that depends on the type.
 */
#pragma once

#include "designer/pages/object_page.h"
#include "objects/barcode/symbology.h"
#include "widgets/controls/spin_edit.h"

namespace kavina {

/// "Čárový kód": the symbology, size class, orientation and bar correction.
class CdKod : public CObjPropertyPage {
public:
    explicit CdKod(CObjPropertySheet& sheet);

private:
    enum class SizeList { None, Ean, Itf };

    class CorrectionSpin : public CsSpinEdit {
        void stepBy(int steps) override;
    };

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    SizeList GetSizeList() const;
    void FillSizes();
    void OnTypeChosen();

    // Type and size class can be mixed across the selected objects; the correction and orientation
    // below are plain values and have no mixed state.
    CsMixed<enBarcodeType> m_type;
    CsMixed<int> m_sizeClass;
    int m_correction = 0;
    enBarcodeOrientation m_orientation = enBarcodeOrientation::Horizontal;
    SizeList m_shownList = SizeList::None;

    QComboBox m_typeCombo, m_sizeCombo, m_orientationCombo;
    CorrectionSpin m_correctionSpin;
};

} // namespace kavina
