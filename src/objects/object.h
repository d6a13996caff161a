#pragma once

#include "objects/colors.h"
#include "objects/object_document.h"
#include "objects/object_menu.h"
#include "platform/graphics/brush.h"
#include "platform/storage/archive_class.h"
#include "toolkit/xml/attributes.h"

#include <functional>
#include <optional>

namespace kavina {

class CDC;
class CsItemRebinding;
class CsRPdocXML;
class IObjectView;
class ObjectPageSet;
struct CPen;

/// The numbers of these two are stored in layouts.
enum class enObjShape { Rectangle = 0, RoundRect = 1, Ellipse = 2, Line = 4, None = 5, Band = 6 };
enum class PenWeight { None = 0, Hairline = 1, Thin = 2, Medium = 3, Thick = 4 };

/// An object's outline and fill.
struct CsObjectStyle {
    enObjShape shape = enObjShape::Rectangle;
    /// `rX` and `rY`: the size of the ellipse that rounds a corner.
    CSize corner{10, 10};
    PenWeight pen = PenWeight::Hairline;
    COLORREF penColor = kBlack;
    bool filled = true;
    LOGBRUSH brush{.lbColor = kSilver};
    /// A frame stays open where it crosses a page break.
    bool jenCary = false;

    friend bool operator==(const CsObjectStyle&, const CsObjectStyle&) = default;
};

/// When enabled, a thing is printed only while the document's item of this index is true.
struct CsCondition {
    bool enabled = false;
    int item = 0;

    friend bool operator==(const CsCondition&, const CsCondition&) = default;
};

/// Clockwise from the top left corner. A line has only the first two, its start and its end.
enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Corner };
enum class HandleCursor { SizeNWSE, SizeNS, SizeNESW, SizeWE, SizeAll };

/// The base of everything on a layout, and by itself a plain shape.
///
/// The position is relative to the section's top left corner, with y pointing up, so top > bottom. Points
/// that are passed in are in layout coordinates. An object belongs to one section or to one parent object.
/// It refers only to its owner and its document; a clone names its source by ID, so it may outlive it.
///
/// A new class needs a default constructor, `Copy`, both persistence forms and a row in class_table.cpp.
/// One that owns other objects also lists them in `ForEachChild`.
class CoObj : public ISerializable {
public:
    /// Only for loading, which supplies the document.
    CoObj() = default;
    /// Takes a new ID.
    CoObj(const CRect& pos, IObjectDocument& document);
    /// For `Copy`; everyone else calls `Clone`.
    CoObj(const CoObj&) = default;
    CoObj& operator=(const CoObj&) = delete;

    IObjectDocument& GetDocument() const { return *m_document; }
    const CsDocumentModes& GetModes() const { return m_document->GetModes(); }
    int GetId() const { return m_id; }
    /// The ID of the object that this one was cloned from. It is not stored.
    std::optional<int> GetSourceId() const { return m_sourceId; }
    /// The first character that a text of the object, not of its parts, lost on its way into the code page
    /// as the layout was read, or 0. It is not stored: what is stored then holds what the code page made of
    /// it.
    char32_t GetUnkept() const { return m_unkept; }
    void SetUnkept(char32_t character) { m_unkept = character; }

    /// Changing these repaints nothing and does not mark the document; see `MoveTo`.
    CRect& Pos() { return m_pos; }
    const CRect& Pos() const { return m_pos; }
    CsObjectStyle& Style() { return m_style; }
    const CsObjectStyle& Style() const { return m_style; }
    /// The style asks for a fill, and the document's mode paints one.
    bool IsFillPainted() const;
    CsCondition& Condition() { return m_condition; }
    const CsCondition& Condition() const { return m_condition; }

    /// `mX` and `mY`: what dragging a handle leaves of the object.
    CSize GetMinSize() const { return m_minSize; }
    void SetMinSize(CSize size) { m_minSize = size; }
    /// False while a new object waits for its property sheet.
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    /// The part of a wide page that holds the left edge.
    int GetColumn() const { return m_column; }
    void UpdateColumn();
    /// In the document's present units.
    int GetPenWidth() const;

    /// Its own section, else its parent's; null when neither has one.
    CoSekce* GetSection() const;
    /// `CoSekce::AddObject` calls this. The section must outlive the link.
    void SetSection(CoSekce* section) { m_section = section; }
    CoObj* GetParent() const { return m_parent; }
    void SetParent(CoObj* parent) { m_parent = parent; }
    /// The section's top left corner in layout coordinates.
    virtual CPoint GetOrigin() const;
    /// Visits the objects that are parts of this one, such as a text's fields, but not their own parts.
    virtual void ForEachChild(const std::function<void(CoObj&)>& visit);

    /// A copy with new IDs, in no section, and in print units while the document prints.
    std::unique_ptr<CoObj> Clone() const;
    /// An exact copy in no section, for a dialog to work on. It uses up no ID.
    std::unique_ptr<CoObj> CreateRuntimeCopy() const;
    /// For a pasted object and all its parts.
    void TakeNewIds();
    /// Gives the object and its parts to another document. `CsItemRebinding` corrects their items too.
    void MoveToDocument(IObjectDocument& document);
    /// Translates the object's own references to items; its parts have been through this already.
    virtual void RebindItems(const CsItemRebinding& rebinding);

    /// The archive needs `UseForObjects`. A newer record ends in `RefuseNewerVersion`.
    void Serialize(CArchive& archive) override;
    /// `at` is the parent element when storing and the object's own when loading.
    virtual void XmlExchange(CsRPdocXML& xml, const XmlElement& at);
    /// Null for a name that no class has.
    static std::unique_ptr<CoObj> CreateFromXmlName(const CString& name);

    /// `origin` is added to the position. The view is null outside the designer.
    virtual void Draw(CDC& dc, CPoint origin, IObjectView* view);

    /// Takes the content for the current record.
    virtual void Evaluate() {}
    /// Takes the content that the designer shows.
    virtual void SetSampleContent() {}
    /// Lets the object grow with its content, and tells how far down it makes its section reach.
    virtual int CalcBottom() { return m_pos.bottom; }

    // Editing.

    int GetHandleCount() const;
    /// Relative to the section.
    CPoint GetHandle(Handle handle) const;
    CRect GetHandleRect(Handle handle, const IObjectView& view) const;
    HandleCursor GetHandleCursor(Handle handle) const;
    void DrawTracker(CDC& dc, CPoint origin, const IObjectView& view) const;

    /// Whether the point is inside the position, left and top edges included.
    bool HitTest(CPoint point) const;
    Handle HitTestHandle(CPoint point, const IObjectView& view) const;
    /// These two follow what is drawn, so an empty frame is hit only near its outline.
    virtual bool PtInObject(CPoint point) const;
    virtual bool Intersects(const CRect& rect) const;
    bool IntersectsAt(const CRect& clip, CPoint origin) const;

    /// Repaints both places, in the given view or in all, and marks the document modified.
    virtual void MoveTo(const CRect& pos, IObjectView* view);
    virtual void MoveHandleTo(Handle handle, CPoint point, IObjectView& view);
    /// Passes the object to the section under its top edge, or under the drop point, and keeps it inside.
    /// The object must be in a section.
    virtual void ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint = {});
    /// Makes the section tall enough for the object. True when it grew.
    virtual bool FitToSection();
    void Invalidate() const;

    /// True when the size changed.
    virtual bool SetNaturalSize() { return false; }
    virtual void FitSizeToText(IObjectView* /*view*/) {}
    virtual void FitHeightToText(IObjectView* /*view*/) {}

    /// What the object is and which one it is, for menus: its kind, and what tells this one apart.
    virtual CString GetDescription() const { return GetKindName(); }
    /// What kind of object it is, as "Pole".
    virtual CString GetKindName() const;
    virtual CsObjectMenu GetContextMenu() const;
    /// A double click.
    virtual void OnOpen(IObjectView& view);
    virtual void LoadProperties(ObjectPageSet& pages);
    virtual void ApplyProperties(ObjectPageSet& pages);

protected:
    /// `return std::make_unique<Class>(*this);`
    virtual std::unique_ptr<CoObj> Copy() const;
    /// Last step of `Clone`, on the copy and after its children's: scales lengths of the class's own.
    virtual void OnCloned() {}
    /// Last step of `MoveToDocument`.
    virtual void OnDocumentChanged() {}

    /// For a class that must know the document's modes before it reads the common part.
    void UseDocumentOf(const CArchive& archive);
    void UseDocumentOf(const CsRPdocXML& xml);
    /// Throws CsMalformedLayout for a loaded length so large that arithmetic on it could overflow.
    void CheckLengths(std::initializer_list<int> lengths) const;

    /// Selects the style's pen and brush. False when the stored brush does not exist: nothing is drawn then.
    bool SelectStyle(CDC& dc, CPen pen, bool fill) const;
    void DrawShape(CDC& dc, const CRect& rect) const;

    /// A dragged point, snapped and made relative to the section.
    CPoint ToSectionPoint(CPoint point, const IObjectView& view) const;
    /// The end of a line counts as its bottom right corner.
    Handle EffectiveHandle(Handle handle) const;
    void MoveIntoSection(CoSekce& section);
    void KeepWithinSectionWidth();

private:
    void BecomeClone();
    void LoadOldPenAndScale(CArchive& archive);
    void FinishLoading();
    void DragCorner(CPoint point, IObjectView& view);
    void MoveToSectionAt(std::optional<CPoint> dropPoint);

    IObjectDocument* m_document = nullptr;
    CoSekce* m_section = nullptr;
    CoObj* m_parent = nullptr;
    CRect m_pos;
    CSize m_minSize{25, 25};
    CsObjectStyle m_style;
    CsCondition m_condition;
    int m_id = 0;
    std::optional<int> m_sourceId;
    char32_t m_unkept = 0;
    int m_column = 0;
    bool m_shown = true;
};

/// `Clone` and `CreateRuntimeCopy` that keep the static type.
template <std::derived_from<CoObj> T>
std::unique_ptr<T> CloneOf(const T& object) {
    return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

template <std::derived_from<CoObj> T>
std::unique_ptr<T> RuntimeCopyOf(const T& object) {
    return std::unique_ptr<T>(static_cast<T*>(object.CreateRuntimeCopy().release()));
}

} // namespace kavina
