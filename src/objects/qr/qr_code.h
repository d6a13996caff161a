#pragma once

#include "objects/qr/qr_data.h"
#include "objects/qr/qr_symbol.h"
#include "objects/text/text.h"

namespace kavina {

class QrPayloadBuilder;

/// How the symbol is made. Each comment starts with the stored name.
struct CsQrSettings {
    /// `level`.
    QRcodeLevel level = QRcodeLevel::Medium;
    /// `iVersion` and `bAutoVersion`.
    int version = 1;
    bool autoVersion = true;
    /// `iQuietZone`, in modules.
    int quietZone = 4;
    /// `bInputStringUTF8`: otherwise the bytes go in the mode `encoding`.
    bool utf8 = true;
    QRcodeEncoding encoding = QRcodeEncoding::Byte;

    friend bool operator==(const CsQrSettings&, const CsQrSettings&) = default;
};

/// A text printed as a QR code: its own, or a payment's payload made from named values, each of which may
/// hold references as a text does. The designer shows a sample symbol.
///
/// The symbol is made when it is first drawn after a change, so it is never stale, and a page that only
/// passes through the page store costs no encoding.
class CoQRcode : public CoText {
public:
    CoQRcode();
    CoQRcode(const CRect& pos, IObjectDocument& document);

    enQrType GetQrType() const { return m_type; }
    void SetQrType(enQrType type) { m_type = type; }
    CaQrData& QrValues() { return m_values; }
    const CaQrData& QrValues() const { return m_values; }
    CsQrSettings& QrSettings() { return m_qr; }
    const CsQrSettings& QrSettings() const { return m_qr; }

    void Evaluate() override;
    void Reevaluate() override;
    void SetSampleContent() override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void RebindItems(const CsItemRebinding& rebinding) override;

    void MoveHandleTo(Handle handle, CPoint point, IObjectView& view) override;
    bool SetNaturalSize() override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

protected:
    std::unique_ptr<CoObj> Copy() const override;

private:
    struct Encoded {
        CString text;
        CsQrSettings settings;
        CsQRCode symbol;
    };

    CaQrData BuildValues(TextUpdate update);
    CString GetTextToEncode() const;
    void SetCzechPayload(const QrPayloadBuilder& payload);
    const Encoded& Encode();
    void DrawPlaceholder(CDC& dc, const CRect& box, bool failed) const;
    void LoadOldValues(CArchive& archive);
    void ResolveValueNames();

    enQrType m_type = enQrType::Text;
    CaQrData m_values;
    CsQrSettings m_qr;
    std::optional<Encoded> m_encoded;
};

/// "QR Platba" and so on; empty for an unknown type.
CString GetQrTypeName(enQrType type);

} // namespace kavina
