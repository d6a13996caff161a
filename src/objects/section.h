#pragma once

#include "objects/object.h"
#include "objects/object_list.h"
#include "objects/section_kind.h"

namespace kavina {

struct CsSectionSettings {
    enSectionKind kind = enSectionKind::Plain;
    int groupId = 0;
    /// `strPopis`. Frames and charts name a section by it, trailing spaces included.
    CString caption;
    /// `bPodminka` and `sPodminka`. The condition that a section inherits as an object is not used.
    CsCondition condition;

    /// `Skryt`.
    bool hidden = false;
    bool pageBefore = false;
    bool pageAfter = false;
    bool bottomPrint = false;
    /// Kept on one page with the next section, or with the previous one.
    bool together = false;
    bool togetherPrev = false;
    bool notPrintHeaders = false;
    /// A group header that is repeated when its group goes on to another page.
    bool printOnNextPage = false;

    friend bool operator==(const CsSectionSettings&, const CsSectionSettings&) = default;
};

/// What the print run notes on a section's copy. Neither stored nor copied.
struct CsSectionMarks {
    bool hasGrowingText = false;
    bool hasNoSplitText = false;
};

/// A band of the layout. It owns its objects and gives them their origin.
///
/// Its own position is the strip under its content: `bottom` is minus the height, and `top` lies one strip
/// lower. A copy has the settings and the group field, but no objects.
class CoSekce final : public CoObj {
public:
    /// In layout units.
    static constexpr int kStripHeight = 15;

    CoSekce();
    /// Gets the caption of its kind. A custom section made from a `source` takes that one's settings and
    /// group field instead. The height is in layout units.
    CoSekce(enSectionKind kind, int groupId, int height, IObjectDocument& document,
            const CoSekce* source = nullptr);
    CoSekce(const CoSekce& other);
    ~CoSekce() override;

    CsSectionSettings& Settings() { return m_settings; }
    const CsSectionSettings& Settings() const { return m_settings; }
    enSectionKind GetKind() const { return m_settings.kind; }
    CsSectionMarks& Marks() { return m_marks; }
    const CsSectionMarks& Marks() const { return m_marks; }

    /// `GF`, whose change of value starts a new group; may be null.
    CoField* GetGroupField() const { return m_groupField.get(); }
    void SetGroupField(std::unique_ptr<CoField> field);

    const ClObj& GetObjects() const { return m_objects; }
    /// On top of the others. The position is left as it is.
    CoObj& AddObject(std::unique_ptr<CoObj> object);
    /// Null when the object is not here.
    std::unique_ptr<CoObj> TakeObject(const CoObj& object);
    /// To another place among the section's objects; 0 is the lowest.
    void MoveObject(const CoObj& object, int index);
    void ReserveObjects(int count) { m_objects.Reserve(count); }

    int GetHeight() const { return -Pos().bottom; }
    /// In the document's present units.
    void SetHeight(int height);

    /// Where the section and its strip lie in the stacked layout; `bottom` is the UPPER edge.
    const CRect& GetBand() const { return m_band; }
    /// Puts the upper edge at `y`.
    void PlaceBand(int y);
    bool IsBandVisible(const CDC& dc) const;

    /// The lowest point of its objects and of the frames that end here; 0 or below.
    int GetContentBottom() const;
    /// Moves the strip up or down, but not above the content. Returns how far that held it back.
    CSize ResizeBand(const CRect& strip, IObjectView* view);
    /// Lets its texts print from their start again.
    void ResetTextSplits();
    /// Also the label in the designer's margin.
    CString GetToolTipText() const;

    /// For a link from outside that must not dangle.
    std::weak_ptr<CoSekce> GetWeakLink();

    CPoint GetOrigin() const override;
    void ForEachChild(const std::function<void(CoObj&)>& visit) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    /// Only the strip, and only in a view.
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void ReattachToSection(IObjectView*, std::optional<CPoint> = {}) override {}
    CString GetDescription() const override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

private:
    std::unique_ptr<CoObj> Copy() const override;
    void SerializeSettings(CArchive& archive, int version);
    void ExchangeSettings(CsRPdocXML& xml, const XmlElement& element);
    void AdoptLoadedParts();

    CsSectionSettings m_settings;
    CsSectionMarks m_marks;
    CRect m_band;
    std::unique_ptr<CoField> m_groupField;
    ClObj m_objects;
    std::shared_ptr<CoSekce> m_link; ///< Owns nothing; its weak pointers expire with the section.
};

/// The sections of a layout or of one filled page, from the top down.
class ClSekce : public CsObjectList<CoSekce> {
public:
    /// Null when there is none.
    CoObj* FindObjectById(int id) const;
    /// The first with that caption; null when there is none.
    CoSekce* FindCaption(const CString& caption) const;
    /// Needs placed bands. A band holds its upper edge but not its lower one.
    CoSekce* SectionFromPoint(CPoint point) const;
    /// The last section for an index outside the list.
    CoSekce& GetAtIndex(int index) const;

    int GetKindHeight(enSectionKind kind) const;
    std::vector<CoSekce*> GetRepeatedGroupHeaders() const;
    void SetWidth(int width);
};

} // namespace kavina
