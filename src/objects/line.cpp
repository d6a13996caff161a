/*
 * Draws, hit-tests and drags a frame that is reduced to one segment. The position is kept as two
 * points, not as a normalized rectangle: left and top are the start, right and bottom the end, so
 * a line may run leftwards or upwards. Drawing, hit testing and dragging share `EndOf`, which
 * keeps the sensitive area on the visible line. `CoObj` knows a line by its style's shape and
 * gives it two handles.
 */
#include "objects/line.h"

#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "platform/graphics/dc.h"
#include "platform/storage/archive.h"
#include "resources/strings.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>

namespace kavina {

namespace {

constexpr int kVersion = 0;

// Where a line that starts at `from` really ends.
CPoint EndOf(CPoint from, CPoint to, bool oblique) {
    if (oblique)
        return to;
    // Equal sides count as horizontal. From (10, -10) to (60, -30) the x distance 50 beats 20, so
    // the line ends at (60, -10).
    return std::abs(to.y - from.y) > std::abs(to.x - from.x) ? CPoint{from.x, to.y} : CPoint{to.x, from.y};
}

// Equality counts as the greater side: with fixed 100 and minimum 25, 95 becomes 75 and 100
// becomes 125.
int KeepDistance(int moved, int fixed, int minimum) {
    return moved < fixed ? std::min(moved, fixed - minimum) : std::max(moved, fixed + minimum);
}

} // namespace

CoLinka::CoLinka(const CRect& pos, IObjectDocument& document) : CoRamec(pos, document) {
    Style().shape = enObjShape::Line;
}

std::unique_ptr<CoObj> CoLinka::Copy() const {
    return std::make_unique<CoLinka>(*this);
}

void CoLinka::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion);
    CoRamec::Serialize(archive);
    archive.ExchangeWord(m_oblique);
}

void CoLinka::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oLinka", [&](const XmlElement& element) {
        CoRamec::XmlExchange(xml, xml.PartElement(element, "oRamec"));
        xml.Exchange(element, "bSikmo", m_oblique);
    });
}

void CoLinka::Draw(CDC& dc, CPoint origin, IObjectView*) {
    const CsSavedDC saved(dc);
    // With no pen weight, a filled style still shows the line, in the brush's colour.
    if (!SelectStyle(dc, {.cap = LineCap::Square}, Style().filled))
        return;
    const CRect rect = Pos() + origin;
    dc.MoveTo(rect.TopLeft());
    dc.LineTo(EndOf(rect.TopLeft(), rect.BottomRight(), m_oblique));
}

bool CoLinka::PtInObject(CPoint point) const {
    return Intersects(CRect(point, CSize{1, 1}));
}

bool CoLinka::Intersects(const CRect& rect) const {
    const CRect own = Pos() + GetOrigin();
    const CPoint end = EndOf(own.TopLeft(), own.BottomRight(), m_oblique);
    const QLineF line(own.left, own.top, end.x, end.y);
    // A line without length has no direction, and the division by its length below would fail.
    if (line.isNull())
        return false;
    // Perpendicular to the line and as long as the hit margin: for a line by (30, 40) and margin 5
    // it is (40, -30) * 5 / 50 = (4, -3).
    const QPointF aside = QPointF(line.dy(), -line.dx()) * (GetHitMargin() / line.length());
    QPainterPath band;
    band.addPolygon(QPolygonF({line.p1() + aside, line.p1() - aside, line.p2() - aside, line.p2() + aside}));
    band.closeSubpath();
    const CRect other = rect.Normalized();
    return band.intersects(QRectF(other.left, other.top, other.Width(), other.Height()));
}

void CoLinka::MoveHandleTo(Handle handle, CPoint point, IObjectView& view) {
    const bool movesEnd = EffectiveHandle(handle) == Handle::BottomRight;
    const CPoint fixed = movesEnd ? Pos().TopLeft() : Pos().BottomRight();
    const CSize minimum = GetMinSize();
    CPoint moved = ToSectionPoint(point, view);
    if (!m_oblique)
        moved = {KeepDistance(moved.x, fixed.x, minimum.cx), KeepDistance(moved.y, fixed.y, minimum.cy)};
    else if (std::abs(moved.x - fixed.x) < minimum.cx && std::abs(moved.y - fixed.y) < minimum.cy)
        moved.x = fixed.x + (movesEnd ? minimum.cx : -minimum.cx);

    const int width = GetDocument().GetDesignArea().Width();
    const CPoint anchor{std::clamp(fixed.x, 0, width), fixed.y};
    // The width limit comes last and wins over the minimum. A straight line is flattened towards
    // the fixed end, so that end keeps its y.
    moved = EndOf(anchor, {std::clamp(moved.x, 0, width), moved.y}, m_oblique);
    MoveTo(movesEnd ? CRect(anchor, moved) : CRect(moved, anchor), &view);
}

void CoLinka::ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint) {
    // The base method takes top as the upper edge. Swapping whole points, not just the y values,
    // keeps the slope.
    if (Pos().top < Pos().bottom)
        Pos() = CRect(Pos().BottomRight(), Pos().TopLeft());
    CoRamec::ReattachToSection(view, dropPoint);
}

CString CoLinka::GetKindName() const {
    return LoadResString(m_oblique ? StringId::ObjectObliqueLine : StringId::ObjectLine);
}

void CoLinka::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Line, *this);
    LoadConditionPage(pages);
}

void CoLinka::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Line, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
}

} // namespace kavina
