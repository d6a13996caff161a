/*
 * Edits the settings of a QR code and tells the user how much text fits into it. The settings are
 * one `CsQrSettings` value, which `Transfer` exchanges with the object as a whole and
 * `DoDataExchange` field by field with the controls. `UpdateControls` works out the advice from
 * that value, so the text follows each change of the level or encoding.
 */
#include "designer/pages/qr_page.h"

#include "toolkit/text/format.h"

namespace kavina {
namespace {

constexpr int kMaxQuietZone = 10;
// The largest version of a QR code, with 4 * 40 + 17 = 177 modules a side. Both limits serve the
// spin controls and the data exchange, which must agree.
constexpr int kMaxVersion = 40;

CString DescribeCharacters(const CsQrSettings& settings) {
    // Checked first, because `encoding` keeps its value while UTF-8 is chosen but has no say then.
    if (settings.utf8)
        return LoadResString(StringId::QrAnyCharacters);
    switch (settings.encoding) {
    case QRcodeEncoding::Numeric: return LoadResString(StringId::QrNumericCharacters);
    case QRcodeEncoding::Alphanumeric: return LoadResString(StringId::QrAlphanumericCharacters);
    case QRcodeEncoding::Byte: return LoadResString(StringId::QrByteCharacters);
    }
    // Reached only by a value that is none of the enumerators above.
    return {};
}

// A Czech letter takes two bytes of UTF-8.
int GetCapacity(const CsQrSettings& settings) {
    // Counts each character as two bytes, rounding down: room for 2953 bytes gives 1476
    // characters. Text with plain ASCII letters can therefore be longer than the advice says. The
    // version set on the page plays no part.
    return settings.utf8 ? CsQRCode::GetQRcodeCharCapacity(settings.level, QRcodeEncoding::Byte) / 2
                         : CsQRCode::GetQRcodeCharCapacity(settings.level, settings.encoding);
}

} // namespace

CdQRcode::CdQRcode(CObjPropertySheet& sheet) : CsPenPage(sheet, u8"QR kód") {
    // The radios of `m_utf8Radios` are indexed by the bool they stand for, so the UTF-8 one has
    // index 1 although it is listed first.
    AddControls({
        {Static::Group, u8"Nastavení", {7, 4, 198, 68}},
        {Static::Label, "Korekce chyb", {14, 19, 56, 12}},
        {m_levelCombo, {72, 19, 80, 12}},
        {Static::Label, u8"Tichá zóna", {14, 35, 56, 12}},
        {m_quietZoneSpin, {72, 35, 36, 12}},
        {Static::Label, "Verze", {14, 51, 56, 12}},
        {m_versionSpin, {72, 51, 36, 12}},
        {m_autoVersionBox, "Automaticky", {116, 52, 70, 10}},

        {Static::Group, u8"Kódování", {7, 75, 198, 75}, Anchor::Tall},
        {m_utf8Radios[true], u8"Řetězec UTF-8", {14, 90, 76, 10}},
        {m_utf8Radios[false], u8"Binární režim", {14, 104, 70, 10}},
        {m_encodingCombo, {90, 103, 80, 12}},
    });
    AddPenControls(u8"Rámeček", kBorderNames, {211, 4, 114, 146}, Anchor::All);
    AddControls({{m_adviceLabel, {7, 156, 318, 46}, Anchor::BottomWide}});
    m_adviceLabel.setWordWrap(true);
    m_adviceLabel.setAlignment(Qt::AlignTop);
    // These texts, and those of the encodings below, must keep the order of the enumerators, since
    // the combos are exchanged by index.
    FillComboTexts(m_levelCombo,
                   {LoadResString(StringId::QrCorrectionLow), LoadResString(StringId::QrCorrectionMedium),
                    LoadResString(StringId::QrCorrectionHigh), LoadResString(StringId::QrCorrectionHighest)});
    FillComboTexts(m_encodingCombo,
                   {LoadResString(StringId::QrNumeric), LoadResString(StringId::QrAlphanumeric),
                    LoadResString(StringId::QrByte)});
    m_quietZoneSpin.SetRange(0, kMaxQuietZone);
    m_versionSpin.SetRange(1, kMaxVersion);
}

void CdQRcode::Transfer(CsTransfer transfer, CoObj& object) {
    auto& code = static_cast<CoQRcode&>(object);
    // A code serves as the sample too. While storing, the call changes nothing, as loading has
    // already offered one.
    Sheet().OfferSample(code);
    transfer.Last(m_settings, code.QrSettings());
    CsPenPage::Transfer(transfer, object);
}

void CdQRcode::DoDataExchange(CDataExchange& dx) {
    CsPenPage::DoDataExchange(dx);
    DDX_CBIndex(dx, m_levelCombo, m_settings.level);
    DDX_Check(dx, m_autoVersionBox, m_settings.autoVersion);
    DDX_Radio(dx, m_utf8Radios, m_settings.utf8);
    DDX_CBIndex(dx, m_encodingCombo, m_settings.encoding);
    DDX_Int(dx, m_quietZoneSpin, m_settings.quietZone, 0, kMaxQuietZone);
    DDX_Int(dx, m_versionSpin, m_settings.version, 1, kMaxVersion);
}

void CdQRcode::UpdateControls() {
    CsPenPage::UpdateControls();
    // A disabled control keeps its value, so the version and the encoding are still there when the
    // user switches back.
    m_versionSpin.setEnabled(!m_settings.autoVersion);
    m_encodingCombo.setEnabled(!m_settings.utf8);
    SetLabelText(m_adviceLabel, FormatResText(StringId::QrCapacity, GetCapacity(m_settings),
                                              DescribeCharacters(m_settings)) +
                                    LoadResString(StringId::QrAdvice));
}

} // namespace kavina
