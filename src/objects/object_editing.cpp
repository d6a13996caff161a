// Handles, hit tests and moves of report objects in the designer.

#include "objects/object.h"
#include "objects/object_view.h"
#include "objects/section.h"
#include "platform/graphics/dc.h"

#include <algorithm>

namespace kavina {

namespace {

enum class Edge { Start, Middle, End };

// Which edges a handle sits on and moves: the start is the left or the top one.
struct HandlePlace {
    Edge across;
    Edge down;
    HandleCursor cursor;
};

HandlePlace PlaceOf(Handle handle) {
    using enum Edge;
    using enum HandleCursor;
    // In the order of `Handle` from TopLeft on, so the two must change together: Right is 4 and
    // finds entry 3, the middle of the right edge.
    constexpr HandlePlace kPlaces[] = {
        {Start, Start, SizeNWSE}, {Middle, Start, SizeNS}, {End, Start, SizeNESW}, {End, Middle, SizeWE},
        {End, End, SizeNWSE},     {Middle, End, SizeNS},   {Start, End, SizeNESW}, {Start, Middle, SizeWE},
    };
    // None and Corner have no entry and fall back to the top left one.
    return kPlaces[handle >= Handle::TopLeft && handle <= Handle::Left ? static_cast<int>(handle) - 1 : 0];
}

int CoordinateOf(Edge edge, int start, int end) {
    // Halving the difference also works when end is less than start, as it is for top and bottom.
    return edge == Edge::Start ? start : edge == Edge::End ? end : start + (end - start) / 2;
}

// Moves only the dragged edges, so the opposite ones stay put. With right 100 and minimum 25, left
// 90 becomes 75. The layout's limits are applied after the minimum and win: with right 20, left
// goes to 0, not -5. Downwards there is no such limit.
void KeepMinimumSize(CRect& rect, HandlePlace place, CSize minimum, int layoutWidth) {
    if (place.across == Edge::Start)
        rect.left = std::max(std::min(rect.left, rect.right - minimum.cx), 0);
    else if (place.across == Edge::End)
        rect.right = std::min(std::max(rect.right, rect.left + minimum.cx), layoutWidth);
    if (place.down == Edge::Start)
        rect.top = std::max(rect.top, rect.bottom + minimum.cy);
    else if (place.down == Edge::End)
        rect.bottom = std::min(rect.bottom, rect.top - minimum.cy);
}

} // namespace

// Handles are numbered from 1 to this count, so the result relies on the enum's order: Left is 8,
// and Corner, which only a rounded rectangle has, is 9.
int CoObj::GetHandleCount() const {
    switch (m_style.shape) {
    case enObjShape::Line: return 2;
    case enObjShape::None:
    case enObjShape::Band: return 0;
    case enObjShape::RoundRect: return static_cast<int>(Handle::Corner);
    default: return static_cast<int>(Handle::Left);
    }
}

Handle CoObj::EffectiveHandle(Handle handle) const {
    // A line's second handle has the number of Top, which `PlaceOf` would put in the middle of the
    // upper edge.
    return m_style.shape == enObjShape::Line && handle == Handle::Top ? Handle::BottomRight : handle;
}

CPoint CoObj::GetHandle(Handle handle) const {
    if (handle == Handle::Corner)
        return m_pos.Normalized().BottomRight() - CSize{m_style.corner.cx / 2, m_style.corner.cy / 2};
    const HandlePlace place = PlaceOf(EffectiveHandle(handle));
    return {CoordinateOf(place.across, m_pos.left, m_pos.right),
            CoordinateOf(place.down, m_pos.top, m_pos.bottom)};
}

CRect CoObj::GetHandleRect(Handle handle, const IObjectView& view) const {
    const CPoint centre = GetHandle(handle);
    const CSize half{view.GetHandleSize(), view.GetHandleSize()};
    // The view's handle size is half a side. Here top is the smaller y, the reverse of an object's
    // position, and `HitTestHandle` compares accordingly.
    return {centre - half, centre + half};
}

HandleCursor CoObj::GetHandleCursor(Handle handle) const {
    return handle == Handle::Corner ? HandleCursor::SizeAll : PlaceOf(EffectiveHandle(handle)).cursor;
}

void CoObj::DrawTracker(CDC& dc, CPoint origin, const IObjectView& view) const {
    const Selection selection = view.IsSelected(*this);
    if (selection == Selection::None)
        return;
    const CsSavedDC saved(dc);
    dc.SelectObject(kBlackPen);
    dc.SelectObject(selection == Selection::First ? kBlackBrush : kNullBrush);
    for (int number = 1; number <= GetHandleCount(); ++number)
        dc.Rectangle(GetHandleRect(Handle{number}, view) + origin);
}

bool CoObj::HitTest(CPoint point) const {
    point -= GetOrigin();
    // The position is used as stored, so one without width or height contains no point.
    return m_pos.left <= point.x && point.x < m_pos.right && m_pos.bottom < point.y && point.y <= m_pos.top;
}

Handle CoObj::HitTestHandle(CPoint point, const IObjectView& view) const {
    point -= GetOrigin();
    // Where squares overlap on a small object, the lowest number wins.
    for (int number = 1; number <= GetHandleCount(); ++number) {
        const CRect square = GetHandleRect(Handle{number}, view);
        if (square.left <= point.x && point.x < square.right && square.top < point.y &&
            point.y <= square.bottom)
            return Handle{number};
    }
    return Handle::None;
}

bool CoObj::PtInObject(CPoint point) const {
    // Positions have top > bottom, and `PtInRect` needs the normalized form.
    return (m_pos + GetOrigin()).Normalized().PtInRect(point);
}

bool CoObj::Intersects(const CRect& rect) const {
    // Rectangles that merely share an edge have an empty intersection and do not count.
    return !((m_pos + GetOrigin()).Normalized() & rect.Normalized()).IsRectEmpty();
}

bool CoObj::IntersectsAt(const CRect& clip, CPoint origin) const {
    CRect area = (m_pos + origin).Normalized();
    // Gives a flat position an area: a horizontal line at y -40 covers -41 to -39 and can meet the
    // clip.
    area.InflateRect(1, 1);
    return !(area & clip.Normalized()).IsRectEmpty();
}

void CoObj::Invalidate() const {
    m_document->InvalidateObject(*this);
}

void CoObj::MoveTo(const CRect& pos, IObjectView* view) {
    // A drag that ends where it began must not mark the document modified.
    if (pos == m_pos)
        return;
    const auto repaint = [&] { view ? view->InvalidateObject(*this) : Invalidate(); };
    // Invalidating works on the present position, so the old place has to be done before the
    // change and the new one after it.
    repaint();
    m_pos = pos;
    repaint();
    m_document->SetModifiedFlag(true);
    UpdateColumn();
}

CPoint CoObj::ToSectionPoint(CPoint point, const IObjectView& view) const {
    return view.SnapToSectionGrid(point) + -GetOrigin();
}

void CoObj::MoveHandleTo(Handle handle, CPoint point, IObjectView& view) {
    point = ToSectionPoint(point, view);
    if (handle == Handle::Corner) {
        DragCorner(point, view);
        return;
    }
    const HandlePlace place = PlaceOf(EffectiveHandle(handle));
    CRect rect = m_pos;
    if (place.across != Edge::Middle)
        (place.across == Edge::Start ? rect.left : rect.right) = point.x;
    if (place.down != Edge::Middle)
        (place.down == Edge::Start ? rect.top : rect.bottom) = point.y;

    const int width = m_document->GetDesignArea().Width();
    // A line has no minimum here, and its ends may pass each other. `CoLinka` overrides this
    // method with rules of its own.
    if (m_style.shape == enObjShape::Line) {
        rect.left = std::clamp(rect.left, 0, width);
        rect.right = std::clamp(rect.right, 0, width);
    } else {
        KeepMinimumSize(rect, place, m_minSize, width);
    }
    MoveTo(rect, &view);
}

void CoObj::DragCorner(CPoint point, IObjectView& view) {
    // The inverse of `GetHandle` for the corner: twice the distance from the far edge, with the
    // dragged value held between the middle and end - 1. For an edge from 0 to 100, 90 gives 20,
    // 30 is held at 50 and gives 100, and 120 is held at 99 and gives 2.
    const auto diameter = [](int dragged, int start, int end) {
        return 2 * (end - (dragged > end - 1 ? end - 1
                                             : std::max(dragged, CoordinateOf(Edge::Middle, start, end))));
    };
    const CRect rect = m_pos.Normalized();
    m_style.corner = {diameter(point.x, rect.left, rect.right), diameter(point.y, rect.top, rect.bottom)};
    // The position does not change, so `MoveTo` is not there to mark the document and repaint.
    m_document->SetModifiedFlag(true);
    view.InvalidateObject(*this);
}

void CoObj::ReattachToSection(IObjectView*, std::optional<CPoint> dropPoint) {
    if (!m_section)
        return;
    if (dropPoint || m_pos.top > 0 || m_pos.top <= m_section->Pos().top)
        MoveToSectionAt(dropPoint);
    // Lifts an object whose top lies below the section's bottom: with bottom -100 and top -130 it
    // moves up by 30. A dropped object is left where it was dropped.
    if (!dropPoint)
        m_pos.OffsetRect(0, std::max(0, m_section->Pos().bottom - m_pos.top));
    FitToSection();
    KeepWithinSectionWidth();
}

void CoObj::MoveToSectionAt(std::optional<CPoint> dropPoint) {
    // Into layout coordinates, while the origin is still that of the old section. An object at -30
    // in a section at -200 is at -230, which is -30 again in a target at -200 but 170 in one at
    // -400.
    m_pos.OffsetRect(GetOrigin());
    const ClSekce* sections = m_document->GetActiveSections();
    if (CoSekce* target =
            sections ? sections->SectionFromPoint(dropPoint.value_or(m_pos.TopLeft())) : nullptr) {
        m_pos.OffsetRect(-target->GetOrigin());
        MoveIntoSection(*target);
    } else if (m_pos.top > 0) {
        m_pos.OffsetRect(0, -m_pos.top);
    } else {
        m_pos.OffsetRect(0, std::max(0, m_section->Pos().bottom - m_pos.bottom));
    }
}

void CoObj::MoveIntoSection(CoSekce& section) {
    // Within the same section the object keeps its place in the list.
    if (!m_section || m_section == &section)
        return;
    // Between the two calls `self` is the object's only owner. When the section hands nothing
    // over, nothing changes.
    if (auto self = m_section->TakeObject(*this))
        section.AddObject(std::move(self));
}

void CoObj::KeepWithinSectionWidth() {
    if (!m_section)
        return;
    // A line may run from right to left.
    const CRect extent = m_pos.Normalized();
    const int width = m_section->Pos().right;
    // A wider object stays where it is, since `std::clamp` needs its lower bound not to exceed the
    // upper. With width 200, an extent from 180 to 230 moves by -30, and one from -10 to 40 by 10.
    if (extent.Width() <= width)
        m_pos.OffsetRect(std::clamp(0, -extent.left, width - extent.right), 0);
    // Needed even without a shift, because reattaching writes the position directly and not
    // through `MoveTo`.
    UpdateColumn();
}

bool CoObj::FitToSection() {
    // How far the object reaches below its section: bottoms of -100 and -130 give 30. It is 0
    // without a section.
    const int missing = m_section ? std::max(0, m_section->Pos().bottom - m_pos.bottom) : 0;
    if (missing > 0)
        m_section->Pos().OffsetRect(0, -missing);
    return missing > 0;
}

} // namespace kavina
