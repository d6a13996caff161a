/*
 * Keeps sections and objects consistent while they are added, reordered and deleted, and finds
 * what lies under a point. Changes to the list of sections run through ChangeSections, which
 * numbers the captions and then repairs what depends on the sections: chart sources, field
 * bindings, frame bottoms and the document's size. Objects are positioned relative to their
 * section, whose origin is set by stacking, so methods that need origins stack the sections first.
 * Since y falls downward, lower edges are negative while heights are positive.
 */
#include "engine/model/layout.h"

#include "engine/document.h"
#include "engine/document_observer.h"
#include "engine/model/page_setup.h"
#include "engine/model/section_rules.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/frame.h"

#include <algorithm>
#include <map>
#include <ranges>

namespace kavina {
namespace {

CoObj* FindTopmost(const CoSekce& section, CPoint point, bool frames) {
    // The last object in the list lies on top, hence the reverse order.
    for (const auto& object : section.GetObjects() | std::views::reverse)
        if (IsFrame(*object) == frames && object->PtInObject(point))
            return object.get();
    return nullptr;
}

} // namespace

CoObj& CsLayout::AddObject(std::unique_ptr<CoObj> object, CoSekce* section) {
    CoObj& added = AttachObjectToSection(std::move(object), section);
    added.UpdateColumn();
    m_document.SetModifiedFlag();
    m_document.InvalidateObject(added);
    return added;
}

CoObj& CsLayout::AttachObjectToSection(std::unique_ptr<CoObj> object, CoSekce* section) {
    kavina::LayoutSections(m_sections, Stacking::Design);
    if (!section) {
        section = m_sections.SectionFromPoint(object->Pos().TopLeft());
        // The position becomes relative to the section: with its origin at y = -300, a top of -350
        // turns into -50. An object outside all sections goes to the first one unshifted.
        if (section)
            object->Pos().OffsetRect(-section->GetOrigin());
        else
            section = &m_sections.GetHead();
    }
    // A frame's bottom is derived from its end, so a new one that was given no end keeps its size.
    if (auto* frame = dynamic_cast<CoRamec*>(object.get()); frame && frame->End().caption.IsEmpty())
        frame->End() = {section->Settings().caption, frame->Pos().bottom};
    return section->AddObject(std::move(object));
}

CoSekce& CsLayout::InsertSection(std::unique_ptr<CoSekce> section, const CoSekce* after) {
    const int previous = m_sections.IndexOf(after);
    // A null or unknown `after` has a negative index and means the end.
    return InsertSectionAt(previous < 0 ? m_sections.GetCount() : previous + 1, std::move(section));
}

CoSekce& CsLayout::InsertSectionAt(int index, std::unique_ptr<CoSekce> section) {
    CoSekce* inserted = nullptr;
    ChangeSections([&](ClSekce& sections) { inserted = &sections.InsertAt(index, std::move(section)); });
    return *inserted;
}

void CsLayout::ChangeSections(const std::function<void(ClSekce&)>& change) {
    // A chart names its section by the caption, which the numbering may give to another. The change frees no
    // object before it makes one, so no address can come back as another chart or section.
    std::map<const CoGraf*, const CoSekce*> feeds;
    // A chart whose caption matches no section is not noted here and keeps its setting.
    for (CoGraf* chart : FindCharts(m_sections))
        if (const CoSekce* feed = m_sections.FindCaption(chart->ChartSettings().dataSection))
            feeds.emplace(chart, feed);
    change(m_sections);
    UpdateSectionCaptions(m_sections);
    for (CoGraf* chart : FindCharts(m_sections)) {
        // The noted section may be gone by now. `IndexOf` takes just its address, and the caption
        // is read only if the section is still in the list.
        if (const auto fed = feeds.find(chart); fed != feeds.end())
            chart->ChartSettings().dataSection =
                m_sections.IndexOf(fed->second) >= 0 ? fed->second->Settings().caption : CString();
    }
    BindFieldsToSections(m_sections);
    RecalcFrameBottoms();
    m_document.SetModifiedFlag();
    UpdateDocSize(true);
}

void CsLayout::DeleteObject(const CoObj& object) {
    // Returns right after a deletion, because the loop must not go on over a list that has
    // changed.
    for (const auto& section : m_sections) {
        if (section.get() == &object)
            return DeleteSection(*section);
        if (section->GetObjects().IndexOf(&object) >= 0)
            return Destroy(object, *section);
    }
}

void CsLayout::DeleteSection(const CoSekce& section) {
    // `GetObjects` returns a separate list, so objects can be destroyed on the way. Frames that
    // end here must go before the section does, as RecalcFrameBottoms, called by ChangeSections,
    // reads the end section of each frame left.
    for (CoObj* object : GetObjects()) {
        const auto* frame = dynamic_cast<const CoRamec*>(object);
        if (object->GetSection() == &section || (frame && frame->GetEndSection() == &section))
            Destroy(*object, *object->GetSection());
    }
    m_document.Notify(&IDocumentObserver::OnObjectDeleting, section);
    ChangeSections([&](ClSekce& sections) { sections.Take(&section).reset(); });
}

void CsLayout::Destroy(const CoObj& object, CoSekce& owner) {
    m_document.InvalidateObject(object);
    // Observers are told while the object still exists; the reference is dead after the next
    // statement.
    m_document.Notify(&IDocumentObserver::OnObjectDeleting, object);
    owner.TakeObject(object).reset();
    for (CoKomp* component : GetObjects<CoKomp>())
        component->RestoreSharedFormulas();
    m_document.SetModifiedFlag();
}

int CsLayout::LayoutSections() {
    const ClSekce* sections = m_document.GetActiveSections();
    const Stacking stacking = m_document.GetModes().IsPrinting() ? Stacking::Page : Stacking::Design;
    return sections ? kavina::LayoutSections(*sections, stacking) : 0;
}

void CsLayout::RecalcFrameBottoms() {
    kavina::LayoutSections(m_sections, Stacking::Design);
    // With the frame's section at y = -100, its end section at -400 and a stored bottom of -50,
    // the new bottom is -50 + 100 - 400 = -350.
    for (CoRamec* frame : GetObjects<CoRamec>())
        frame->Pos().bottom =
            frame->End().bottom - frame->GetOrigin().y + frame->GetEndSection()->GetOrigin().y;
}

CoSekce* CsLayout::SectionFromPoint(CPoint point) {
    LayoutSections();
    const ClSekce* sections = m_document.GetActiveSections();
    return sections ? sections->SectionFromPoint(point) : nullptr;
}

CoObj* CsLayout::ObjectFromPoint(CPoint point) {
    CoSekce* section = SectionFromPoint(point);
    if (!section || section->PtInObject(point))
        return section;
    // Frames come second, so that one drawn around other objects does not catch their clicks.
    for (const bool frames : {false, true})
        if (CoObj* object = FindTopmost(*section, point, frames))
            return object;
    // One that reaches into this section from another.
    for (CoRamec* frame : GetObjects<CoRamec>())
        if (frame->PtInObject(point))
            return frame;
    return nullptr;
}

void CsLayout::UpdateDocSize(bool updateViews) {
    // The lowest edge is a negative y: -1200 gives a height of 1200.
    SetLayoutSize(m_document.PageSetup().sizecx, -LayoutSections(), updateViews);
}

void CsLayout::SetLayoutSize(int width, int height, bool updateViews) {
    m_document.PageSetup().sizecx = width;
    m_designHeight = height;
    // Observers get the width of the whole design area, not `width`, which is that of one sheet.
    if (updateViews)
        m_document.Notify(&IDocumentObserver::OnLayoutSizeChanged,
                          CSize{m_document.GetDesignArea().Width(), height});
    m_document.UpdateAllViews();
}

} // namespace kavina
