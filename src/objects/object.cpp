/*
 * Gives report objects their identity, ownership links, copies and basic drawing. A clone is made
 * in two stages: `CreateRuntimeCopy` duplicates the object through the virtual `Copy` and cuts its
 * links to the old owner, then `BecomeClone` walks the copy and its parts to give them new IDs and
 * present units. Pen widths, colours, IDs and columns all come from the document, so the document
 * must be set before these methods run.
 */
#include "objects/object.h"

#include "objects/item_rebinding.h"
#include "objects/object_view.h"
#include "objects/property_page.h"
#include "objects/section.h"
#include "platform/graphics/dc.h"
#include "resources/strings.h"

#include <algorithm>

namespace kavina {

CoObj::CoObj(const CRect& pos, IObjectDocument& document)
    : m_document(&document), m_pos(pos), m_id(document.TakeObjectId()) {
    UpdateColumn();
}

void CoObj::UpdateColumn() {
    const CsDesignArea area = m_document->GetDesignArea();
    // Also keeps the division below from meeting a zero width. With parts 200 wide and 3 of them,
    // left 450 gives column 2, and left 700 gives 3, cut to 2.
    if (area.partWidth < 1 || area.parts <= 1 || m_document->GetReportKind() == ReportKind::Labels)
        m_column = 0;
    else
        m_column = std::min(m_pos.left / area.partWidth, area.parts - 1);
}

int CoObj::GetPenWidth() const {
    static constexpr std::array kPenWidthScreen{0, 1, 4, 6, 7};
    static constexpr std::array kPenWidthPrint{0, 1, 5, 16, 35};
    // The clamp keeps a weight outside the enum from indexing past the tables. Medium is 6 wide on
    // screen and 16 in print units.
    const auto step = static_cast<std::size_t>(std::clamp(m_style.pen, PenWeight::None, PenWeight::Thick));
    return GetModes().InPrintUnits() ? kPenWidthPrint[step] : kPenWidthScreen[step];
}

CoSekce* CoObj::GetSection() const {
    // Asks up through the parents, so a part of a part still finds the section of the outermost
    // object.
    return m_section || !m_parent ? m_section : m_parent->GetSection();
}

CPoint CoObj::GetOrigin() const {
    const CoSekce* section = GetSection();
    return section ? section->GetOrigin() : CPoint{};
}

void CoObj::ForEachChild(const std::function<void(CoObj&)>&) {}

std::unique_ptr<CoObj> CoObj::Copy() const {
    return std::make_unique<CoObj>(*this);
}

std::unique_ptr<CoObj> CoObj::CreateRuntimeCopy() const {
    auto copy = Copy();
    // A section is its own section, and its copy has said so already.
    if (copy->m_section == m_section)
        copy->m_section = nullptr;
    // The member-wise copy has taken over the original's parent, which does not own the copy.
    copy->m_parent = nullptr;
    // The parts must name the copy as parent, or `GetSection` and `GetOrigin` would not go through
    // it. Only direct parts are visited here.
    copy->ForEachChild([&copy](CoObj& child) { child.m_parent = copy.get(); });
    return copy;
}

std::unique_ptr<CoObj> CoObj::Clone() const {
    auto clone = CreateRuntimeCopy();
    clone->BecomeClone();
    return clone;
}

void CoObj::BecomeClone() {
    // With ID 12 and the counter at 40, the clone gets ID 40 and source 12. A clone of that clone
    // names 40, not 12.
    m_sourceId = std::exchange(m_id, m_document->TakeObjectId());
    const CsDocumentModes& modes = GetModes();
    m_pos = modes.ScaleRect(m_pos, ScaleMode::Print);
    m_style.corner = modes.ScaleSize(m_style.corner, ScaleMode::Print);
    // A clone is visible even when its source still waits for its property sheet.
    m_shown = true;
    ForEachChild([](CoObj& child) { child.BecomeClone(); });
    OnCloned();
}

// Unlike `BecomeClone`, this records no source ID and scales nothing.
void CoObj::TakeNewIds() {
    m_id = m_document->TakeObjectId();
    ForEachChild([](CoObj& child) { child.TakeNewIds(); });
}

void CoObj::MoveToDocument(IObjectDocument& document) {
    m_document = &document;
    // The source ID was counted by the old document and could name an unrelated object in the new
    // one.
    m_sourceId.reset();
    ForEachChild([&document](CoObj& child) { child.MoveToDocument(document); });
    OnDocumentChanged();
}

void CoObj::RebindItems(const CsItemRebinding& rebinding) {
    // A disabled condition drops its index, so that none from the other document lingers.
    m_condition.item = m_condition.enabled ? rebinding.RebindItem(m_condition.item) : 0;
}

bool CoObj::IsFillPainted() const {
    return m_style.filled && GetModes().colorOutput;
}

bool CoObj::SelectStyle(CDC& dc, CPen pen, bool fill) const {
    const auto brush = CreateBrushIndirect(m_style.brush);
    // Checked before anything is selected, so a false result leaves the device context as it was.
    if (!brush)
        return false;
    if (m_style.pen != PenWeight::None) {
        pen.width = GetPenWidth();
        pen.color = GetModes().colorOutput ? m_style.penColor : kBlack;
    } else if (fill && brush->style != BrushStyle::Null) {
        // Without a pen weight the outline takes the fill's colour, and the pen keeps the width
        // that the caller passed.
        pen.color = brush->color;
    } else {
        pen = kNullPen;
    }
    dc.SelectObject(pen);
    dc.SelectObject(fill ? *brush : kNullBrush);
    return true;
}

void CoObj::DrawShape(CDC& dc, const CRect& rect) const {
    if (m_style.shape == enObjShape::Rectangle)
        dc.Rectangle(rect);
    else if (m_style.shape == enObjShape::RoundRect)
        dc.RoundRect(rect, m_style.corner);
    else if (m_style.shape == enObjShape::Ellipse)
        dc.Ellipse(rect);
}

void CoObj::Draw(CDC& dc, CPoint origin, IObjectView*) {
    if (m_style.pen == PenWeight::None && !IsFillPainted())
        return;
    const CsSavedDC saved(dc);
    if (!SelectStyle(dc, {.cap = LineCap::Square, .join = LineJoin::Mitre, .insideFrame = true},
                     IsFillPainted()))
        return;
    // The outline lies just outside the position, so that it covers none of the content.
    CRect rect = m_pos + origin;
    // The y amount is negative because top > bottom. With a width of 6, top 0 and bottom -50
    // become 6 and -56, while left 10 and right 60 become 4 and 66.
    rect.InflateRect(GetPenWidth(), -GetPenWidth());
    DrawShape(dc, rect);
}

CString CoObj::GetKindName() const {
    return LoadResString(StringId::Object);
}

CsObjectMenu CoObj::GetContextMenu() const {
    return MakeObjectMenu(GetDescription());
}

void CoObj::OnOpen(IObjectView& view) {
    view.EditObjectProperties(false);
}

void CoObj::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Frame, *this);
}

void CoObj::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Frame, *this);
}

} // namespace kavina
