/*
 * Edits the barcode settings of report objects: symbology, size, orientation and bar width
 * correction. Transfer moves values between an object and the page's fields, and DoDataExchange
 * moves them between the fields and the controls. The size combo depends on the symbology, so
 * choosing another type can refill it and convert the size class.
 */
#include "designer/pages/barcode_page.h"

#include "objects/barcode/barcode.h"

namespace kavina {
namespace {

constexpr int kMaxCorrection = 400;
constexpr int kCorrectionStep = 50;

// One ITF size spans three EAN classes.
int EanToItfSize(int size) {
    // Sizes 9 to 11 give 1 and 12 to 14 give 2, while 8 and everything below give 0.
    return size >= 8 ? (size - 6) / 3 : 0;
}

int ItfToEanSize(int size) {
    // Picks the largest EAN class of the span: 0 gives 8 and 1 gives 11. Going back returns the
    // same ITF size, but EAN 9 comes back as 11.
    return size * 3 + 8;
}

} // namespace

void CdKod::CorrectionSpin::stepBy(int steps) {
    // One click moves the correction by 50 µm, while typing can still set values in between.
    CsSpinEdit::stepBy(steps * kCorrectionStep);
}

CdKod::CdKod(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, u8"Čárový kód") {
    AddControls({
        {Static::Group, u8"Čárový kód", {7, 4, 318, 198}, Anchor::All},
        {Static::Label, u8"Kódování", {14, 19, 94, 12}},
        {m_typeCombo, {110, 19, 150, 12}},
        {Static::Label, "Velikost", {14, 35, 94, 12}},
        {m_sizeCombo, {110, 35, 80, 12}},
        {Static::Label, "Orientace", {14, 51, 94, 12}},
        {m_orientationCombo, {110, 51, 80, 12}},
        {Static::Label, u8"Korekce šířky čáry (µm)", {14, 67, 94, 12}},
        {m_correctionSpin, {110, 67, 40, 12}},
    });
    std::vector<ComboItem> types;
    for (const CsSymbology& symbology : GetSymbologies())
        types.emplace_back(LoadResString(symbology.name), symbology.type);
    FillCombo(m_typeCombo, types);
    // The orientation is exchanged as a position in this list, so the order of the texts matters.
    // The types above carry their value as item data and may come in any order.
    FillComboTexts(m_orientationCombo, {u8"Vodorovně", u8"90° vlevo", u8"90° vpravo"});
    m_correctionSpin.SetRange(-kMaxCorrection, kMaxCorrection);
    On(m_typeCombo, &QComboBox::activated, [this] { OnTypeChosen(); });
}

void CdKod::Transfer(CsTransfer transfer, CoObj& object) {
    CsBarcodeSettings& settings = static_cast<CoKod&>(object).BarcodeSettings();
    transfer(m_type, settings.type);
    transfer(m_sizeClass, settings.sizeClass);
    transfer.Last(m_correction, settings.correction);
    transfer.Last(m_orientation, settings.orientation);
}

void CdKod::OnInitDialog() {
    FillSizes();
}

void CdKod::DoDataExchange(CDataExchange& dx) {
    DDX_CBItemData(dx, m_typeCombo, m_type);
    DDX_CBIndex(dx, m_sizeCombo, m_sizeClass);
    DDX_CBIndex(dx, m_orientationCombo, m_orientation);
    DDX_Int(dx, m_correctionSpin, m_correction, -kMaxCorrection, kMaxCorrection);
}

CdKod::SizeList CdKod::GetSizeList() const {
    const enBarcodeType type = m_type.GetOr(enBarcodeType::EanByLength);
    if (type == enBarcodeType::Itf)
        return SizeList::Itf;
    // Relies on the order of the enum: whatever is declared up to Ean13AddOn5 gets the EAN sizes,
    // apart from Itf, which is handled first.
    return type <= enBarcodeType::Ean13AddOn5 ? SizeList::Ean : SizeList::None;
}

void CdKod::FillSizes() {
    m_shownList = GetSizeList();
    std::vector<CString> labels;
    if (m_shownList == SizeList::Ean)
        std::ranges::transform(GetEanSizeClasses(), std::back_inserter(labels), &CsEanSizeClass::label);
    else if (m_shownList == SizeList::Itf)
        std::ranges::transform(GetItfSizeClasses(), std::back_inserter(labels), &CsItfSizeClass::label);
    FillComboTexts(m_sizeCombo, labels);
    m_sizeCombo.setEnabled(!labels.empty());
}

void CdKod::OnTypeChosen() {
    // Has to be read before FillSizes, which overwrites m_shownList.
    const SizeList previous = m_shownList;
    FillSizes();
    if (m_shownList == previous || m_shownList == SizeList::None)
        return;
    // Without a single size class to start from, 0 is converted, which gives 8 when changing from
    // ITF to EAN. Coming from a type without sizes, the old number is ignored and a default is
    // set.
    const int sizeClass = m_sizeClass.GetOr(0);
    if (m_shownList == SizeList::Ean)
        m_sizeClass.Set(previous == SizeList::Itf ? ItfToEanSize(sizeClass) : kNominalEanSize);
    else
        m_sizeClass.Set(previous == SizeList::Ean ? EanToItfSize(sizeClass) : 0);
}

} // namespace kavina
