#pragma once

#include "objects/frame.h"

namespace kavina {

/// A frame drawn as one segment from (left, top): along the longer side of its position or, when oblique,
/// to (right, bottom).
class CoLinka final : public CoRamec {
public:
    CoLinka() = default;
    CoLinka(const CRect& pos, IObjectDocument& document);

    /// `bSikmo`.
    bool IsOblique() const { return m_oblique; }
    void SetOblique(bool oblique) { m_oblique = oblique; }

    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;

    bool PtInObject(CPoint point) const override;
    bool Intersects(const CRect& rect) const override;
    void MoveHandleTo(Handle handle, CPoint point, IObjectView& view) override;
    void ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint = {}) override;

    CString GetKindName() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

private:
    std::unique_ptr<CoObj> Copy() const override;

    bool m_oblique = false;
};

} // namespace kavina
