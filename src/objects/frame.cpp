/*
 * Implements a frame whose lower edge may lie in a later section than its upper one; vertical
 * positions fall on the way down, so depths are negative. The end is held twice: as a caption and
 * a depth in `m_end`, which files store, and as a weak link to the section itself. `SetEndSection`
 * changes the link alone, so `ReattachToSection` sets both, and then a position relative to the
 * start section. `Serialize` and `XmlExchange` leave out the same data in the same modes. Hit
 * testing works on Qt paths and takes no notice of the edge flags that painting obeys.
 */
#include "objects/frame.h"

#include "objects/layout_xml.h"
#include "objects/line.h"
#include "objects/object_view.h"
#include "objects/persistence.h"
#include "objects/property_page.h"
#include "objects/section.h"
#include "platform/graphics/dc.h"
#include "platform/storage/archive.h"
#include "platform/values/text_watch.h"
#include "resources/strings.h"
#include "toolkit/text/format.h"

#include <QPainterPath>

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace kavina {

// The match is exact: a class derived from either of these would answer false until it is added
// here.
bool IsFrame(const CoObj& object) {
    const std::type_info& type = typeid(object);
    return type == typeid(CoRamec) || type == typeid(CoLinka);
}

namespace {

// Version 1 marks the print backup, whose record ends after the edge flags; version 0 goes on with
// the end's depth and caption.
constexpr int kVersion = 0;
constexpr int kBackupVersion = 1;

// The rectangle must be normalized, since a negative width or height makes an invalid QRect. Built
// from a size, it keeps its full extent: 0 to 10 becomes 0.0 to 10.0.
QRectF ToQRect(const CRect& normalized) {
    return QRect(normalized.left, normalized.top, normalized.Width(), normalized.Height());
}

// The area within a shape's outline, moved outward by `margin`. Empty for a shape that cannot be hit.
QPainterPath AreaOf(const CsObjectStyle& style, CRect rect, int margin) {
    rect.InflateRect(margin, margin);
    QPainterPath area;
    // A negative margin can use up the whole shape: 10 wide with a margin of -7 leaves -4, and the
    // area is empty.
    if (rect.IsRectEmpty())
        return area;
    if (style.shape == enObjShape::Rectangle || style.shape == enObjShape::None)
        area.addRect(ToQRect(rect));
    else if (style.shape == enObjShape::RoundRect)
        area.addRoundedRect(ToQRect(rect), style.corner.cx / 2.0, style.corner.cy / 2.0);
    else if (style.shape == enObjShape::Ellipse)
        area.addEllipse(ToQRect(rect));
    return area;
}

// Testing the middle of the unit makes the right and bottom edges exclusive: in an area from 0 to
// 10, x = 0 is tested as 0.5 and hits, x = 10 as 10.5 and misses.
bool Contains(const QPainterPath& area, int x, int y) {
    return area.contains(QPointF(x + 0.5, y + 0.5));
}

// A place in a section's own coordinates, never below its content.
struct Anchor {
    CoSekce* section;
    int y;
};

Anchor AnchorAt(const ClSekce& sections, int y) {
    if (CoSekce* section = sections.SectionFromPoint({0, y}))
        return {section, std::max(y - section->GetOrigin().y, section->Pos().bottom)};
    // Outside every section, a point above the layout goes to the top of the head and any other to
    // the end of the tail's content.
    return y > 0 ? Anchor{&sections.GetHead(), 0}
                 : Anchor{&sections.GetTail(), sections.GetTail().Pos().bottom};
}

} // namespace

// A new frame is unfilled, so only its outline can be hit.
CoRamec::CoRamec(const CRect& pos, IObjectDocument& document) : CoObj(pos, document) {
    Style().filled = false;
}

std::unique_ptr<CoObj> CoRamec::Copy() const {
    return std::make_unique<CoRamec>(*this);
}

// The copy starts with both edges closed, even if a page break had cut the source.
void CoRamec::OnCloned() {
    m_end.bottom = GetModes().ScaleLength(m_end.bottom, ScaleMode::Print);
    m_edges = {};
}

// The pointer does not keep the section alive, because the lock ends with this call.
CoSekce* CoRamec::GetEndSection() const {
    const auto section = m_endSection.lock();
    return section ? section.get() : GetSection();
}

void CoRamec::SetEndSection(CoSekce* section) {
    m_endSection = section ? section->GetWeakLink() : std::weak_ptr<CoSekce>();
}

void CoRamec::Serialize(CArchive& archive) {
    UseDocumentOf(archive);
    const CsDocumentModes& modes = GetModes();
    const int version = modes.printBackup ? kBackupVersion : kVersion;
    ExchangeVersion(archive, version, version);
    CoObj::Serialize(archive);
    // The flags stand in the record only in these modes, so it must be read in the same mode as it
    // was written.
    if (modes.printBackup || modes.IsPrinting()) {
        archive.ExchangeWord(m_edges.top);
        archive.ExchangeWord(m_edges.bottom);
    }
    if (modes.printBackup)
        return;
    // The depth is stored without its sign: an end at -1200 is written as 1200 and read back as
    // -1200, which is then scaled.
    if (archive.IsStoring())
        // A file is refused before it gets here (CheckStoredEnd); an undo state holds the whole end beside.
        archive.WriteWord(std::clamp<int>(-m_end.bottom, 0, std::numeric_limits<std::uint16_t>::max()));
    else
        m_end.bottom = modes.ScaleLength(-archive.ReadWord(), ScaleMode::Load);
    const CsUnkeptTextWatch unprinted;
    archive.ExchangeString(m_end.caption);
}

// The limits match the clamp in `Serialize`, so a depth that passes is stored unchanged. 65535
// passes and 65536 throws, as does an end above the top of its section.
void CoRamec::CheckStoredEnd() const {
    const int depth = -m_end.bottom;
    if (depth < 0 || depth > std::numeric_limits<std::uint16_t>::max())
        throw CsException(FormatText(u8"Konec rámečku leží %d desetin milimetru pod začátkem své sekce, "
                                     u8"soubor RKV unese 0 až 65535. Uložte sestavu jako XML.",
                                     depth));
}

void CoRamec::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, "oRamec", [&](const XmlElement& element) {
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
        const CsDocumentModes& modes = GetModes();
        if (modes.printBackup || modes.IsPrinting()) {
            xml.Exchange(element, "bVrsek", m_edges.top);
            xml.Exchange(element, "bSpodek", m_edges.bottom);
        }
        // This leaves only the lambda; `ExchangeObject` still appends the element when storing.
        if (modes.printBackup)
            return;
        xml.Exchange(element, "nPositionSpodek", m_end.bottom);
        {
            const CsUnkeptTextWatch unprinted;
            xml.Exchange(element, "vSekciPopis", m_end.caption);
        }
        if (xml.IsLoading())
            CheckLengths({m_end.bottom});
    });
}

void CoRamec::Draw(CDC& dc, CPoint origin, IObjectView*) {
    const CsSavedDC saved(dc);
    // The edges of a rectangle are separate lines, and the square caps fill the corners where they
    // meet.
    if (!SelectStyle(dc, {.cap = LineCap::Square, .join = LineJoin::Mitre}, IsFillPainted()))
        return;
    if (Style().shape == enObjShape::Rectangle)
        DrawRectangle(dc, Pos() + origin);
    else
        DrawShape(dc, Pos() + origin);
}

// Edge by edge, so that a page break can leave the top or the bottom open.
void CoRamec::DrawRectangle(CDC& dc, const CRect& rect) const {
    if (IsFillPainted()) {
        // The rectangle call also outlines the area, so it gets a pen in the fill's colour; with
        // the edge pen, a side that should stay open would show a line. The edge pen must be back
        // before the edges are drawn.
        const CPen edgePen = dc.SelectObject(CPen{.color = Style().brush.lbColor});
        dc.Rectangle(rect);
        dc.SelectObject(edgePen);
    }
    const auto edge = [&dc](CPoint from, CPoint to) {
        dc.MoveTo(from);
        dc.LineTo(to);
    };
    edge(rect.TopLeft(), {rect.left, rect.bottom});
    edge({rect.right, rect.top}, rect.BottomRight());
    // A cleared flag opens the side only when the style sets `jenCary`; otherwise the line is
    // drawn all the same.
    if (m_edges.top || !Style().jenCary)
        edge(rect.TopLeft(), {rect.right, rect.top});
    if (m_edges.bottom || !Style().jenCary)
        edge({rect.left, rect.bottom}, rect.BottomRight());
}

int CoRamec::GetHitMargin() const {
    constexpr int kTolerance = 15;
    // Applied on both sides of the outline: a pen of width 10 gives (10 + 15) / 2 = 12 outward and
    // 12 inward.
    return (GetPenWidth() + kTolerance) / 2;
}

bool CoRamec::PtInObject(CPoint point) const {
    const CRect rect = (Pos() + GetOrigin()).Normalized();
    if (Style().filled)
        return Contains(AreaOf(Style(), rect, 0), point.x, point.y);
    // Unfilled, only a band around the outline hits. In a frame too small for the inner area
    // nothing is cut out, so its whole inside hits.
    return Contains(AreaOf(Style(), rect, GetHitMargin()), point.x, point.y) &&
           !Contains(AreaOf(Style(), rect, -GetHitMargin()), point.x, point.y);
}

bool CoRamec::Intersects(const CRect& rect) const {
    const CRect own = (Pos() + GetOrigin()).Normalized();
    const CRect other = rect.Normalized();
    if (!AreaOf(Style(), own, Style().filled ? 0 : GetHitMargin()).intersects(ToQRect(other)))
        return false;
    if (Style().filled)
        return true;
    // A rectangle lying wholly inside an unfilled frame does not touch it. Testing four corners is
    // enough, because the inner area is convex.
    const QPainterPath inside = AreaOf(Style(), own, -GetHitMargin());
    return !(Contains(inside, other.left, other.top) && Contains(inside, other.right, other.top) &&
             Contains(inside, other.left, other.bottom) && Contains(inside, other.right, other.bottom));
}

// The drop point is ignored: both sections follow from the frame's own edges.
void CoRamec::ReattachToSection(IObjectView* view, std::optional<CPoint>) {
    const ClSekce* sections = GetDocument().GetActiveSections();
    if (!sections || sections->IsEmpty())
        return;

    // A frame that has left the layout comes back by `shift`; an end that is still inside stays.
    CRect rect = Pos() + GetOrigin();
    // With top 300 and bottom 100 the shift is 300: the top moves to 0 and the bottom, also
    // outside, to -200. A bottom that is still in a section stays, so the height changes.
    if (!sections->SectionFromPoint(rect.TopLeft())) {
        const int shift =
            rect.top > 0 ? rect.top : rect.bottom - sections->GetTail().GetBand().top - CoSekce::kStripHeight;
        rect.top -= shift;
        if (!sections->SectionFromPoint(rect.BottomRight()))
            rect.bottom -= shift;
    }
    const Anchor start = AnchorAt(*sections, rect.top);
    const Anchor end = AnchorAt(*sections, rect.bottom);

    MoveIntoSection(*start.section);
    SetEndSection(end.section);
    m_end = {end.section->Settings().caption, end.y};
    Pos().top = start.y;
    // Converts the end from its own section to the start section: end.y -30 with origins -400 and
    // -100 gives -30 - 400 + 100 = -330.
    Pos().bottom = end.y + end.section->GetOrigin().y - start.section->GetOrigin().y;
    KeepWithinSectionWidth();
    // No single record decides about a frame that spans several sections.
    if (end.section != start.section)
        Condition().enabled = false;
    if (view)
        view->InvalidateAll();
}

CString CoRamec::GetKindName() const {
    switch (Style().shape) {
    case enObjShape::Rectangle: return LoadResString(StringId::ObjectRectangle);
    case enObjShape::RoundRect: return LoadResString(StringId::ObjectRoundRectangle);
    case enObjShape::Ellipse: return LoadResString(StringId::ObjectEllipse);
    default: return {};
    }
}

void CoRamec::LoadConditionPage(ObjectPageSet& pages) {
    // Matches `ReattachToSection`, which switches the condition off for such a frame.
    if (GetEndSection() != GetSection())
        pages.Exclude({ObjectPage::Condition});
    pages.LoadIfFree(ObjectPage::Condition, *this);
}

void CoRamec::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Frame, *this);
    LoadConditionPage(pages);
}

void CoRamec::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Frame, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
}

} // namespace kavina
