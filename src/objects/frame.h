#pragma once

#include "objects/object.h"

namespace kavina {

/// Where a frame ends, as files say it.
struct CsFrameEnd {
    /// `vSekciPopis`: the caption of the end section. A character that it lost as it was read is no fault of
    /// the frame: nothing prints it, and the section's caption lost the same.
    CString caption;
    /// `nPositionSpodek`: the bottom edge within that section, 0 or below.
    int bottom = 0;
};

/// `bVrsek` and `bSpodek`. The print run clears them where a page break cuts the frame.
struct CsFrameEdges {
    bool top = true;
    bool bottom = true;
};

/// A rectangle, rounded rectangle or ellipse that may end in a lower section than it starts in. The bottom
/// of its position is derived: the document computes it from the end section and `End().bottom`.
class CoRamec : public CoObj {
public:
    CoRamec() = default;
    CoRamec(const CRect& pos, IObjectDocument& document);

    CsFrameEnd& End() { return m_end; }
    const CsFrameEnd& End() const { return m_end; }
    CsFrameEdges& Edges() { return m_edges; }
    const CsFrameEdges& Edges() const { return m_edges; }

    /// Its own section until one is set, and once that one is destroyed.
    CoSekce* GetEndSection() const;
    /// Leaves `End()` as it is.
    void SetEndSection(CoSekce* section);

    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    /// Its top: a frame never makes a section grow.
    int CalcBottom() override { return Pos().top; }
    bool FitToSection() override { return false; }

    bool PtInObject(CPoint point) const override;
    bool Intersects(const CRect& rect) const override;
    /// Finds both sections. The caller then lets the document recompute the frames' bottoms.
    void ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint = {}) override;

    CString GetKindName() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

    /// Throws unless a compound file can hold the end's depth below the top of its section (16 bits).
    void CheckStoredEnd() const;

protected:
    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;

    /// How far from the outline a click still hits.
    int GetHitMargin() const;
    void LoadConditionPage(ObjectPageSet& pages);

private:
    void DrawRectangle(CDC& dc, const CRect& rect) const;

    CsFrameEnd m_end;
    CsFrameEdges m_edges;
    std::weak_ptr<CoSekce> m_endSection;
};

/// A line is a frame too. Drawing and page breaks ask this of every object, so it compares the class
/// identity that archives use rather than searching the class hierarchy: no other class derives from these.
bool IsFrame(const CoObj& object);

} // namespace kavina
