#pragma once

#include "objects/barcode/encoders.h"
#include "objects/barcode/symbology.h"
#include "objects/field/field.h"

namespace kavina {

/// A data field that prints its text as a linear barcode. Encoding rewrites the display text to what the
/// bars hold. A filled page stores the bars, so it is drawn without encoding again.
class CoKod : public CoField {
public:
    CoKod();
    CoKod(const CRect& pos, IObjectDocument& document);

    CsBarcodeSettings& BarcodeSettings() { return m_barcode; }
    const CsBarcodeSettings& BarcodeSettings() const { return m_barcode; }
    /// `EanByLength` is decided by the display text.
    enBarcodeType GetEffectiveType() const;
    void Encode();

    void Evaluate() override;
    void SetSampleContent() override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;

    /// Also takes the largest size class that the box holds.
    void MoveTo(const CRect& pos, IObjectView* view) override;
    bool SetNaturalSize() override;
    CString GetDescription() const override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

protected:
    std::unique_ptr<CoObj> Copy() const override;

private:
    void SetDefaults();
    void SerializeSequence(CArchive& archive);
    void LoadOldSequence(CArchive& archive, bool counted);

    CsBarcodeSettings m_barcode;
    BarSequence m_sequence;
    int m_codabarWidth = 0; ///< In modules; a filled page stores it.
};

} // namespace kavina
