/*
 * Draws a document in one of two ways: as an editable layout or as a sheet of a filled page. Draw
 * picks between them by whether the document is printing. Both ways call LayoutSections first,
 * because the origins used for drawing and for the visibility tests belong to the sections. The
 * design path then goes in layers, with bands, objects and selection drawn over one another in
 * that order. The page path makes one pass over the sections that draws frames at once and
 * collects the rest for afterwards.
 */
#include "engine/drawing/document_painter.h"

#include "engine/document.h"
#include "engine/drawing/design_view.h"
#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/model/section_rules.h"
#include "objects/frame.h"
#include "platform/graphics/dc.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace kavina {
namespace {

/// From this many selected objects on, everything is drawn without asking whether it can be seen.
constexpr std::size_t kLargeSelection = 16;

constexpr COLORREF kPageFrameColor = RGB(0x32, 0x32, 0xFF);

void DrawBands(CDC& dc, const ClSekce& sections, IDesignView& view) {
    for (const auto& section : sections) {
        if (!section->IsBandVisible(dc))
            continue;
        view.DrawGrid(dc, *section);
        section->Draw(dc, section->GetOrigin(), &view);
    }
}

void DrawDesignObjects(CDC& dc, const ClSekce& sections, IDesignView* view) {
    // The box is widened by one unit on each side, so an object lying right on its edge still
    // counts as touching it.
    CRect clip = dc.GetClipBox().Normalized();
    clip.InflateRect(1, 1);
    // Without a view there is no selection, so the clip test stays on. With 15 selected objects
    // each candidate is tested against the clip, with 16 that test is skipped; the test of band
    // and IsShown applies either way.
    const bool drawsAll = view && view->GetSelection().size() >= kLargeSelection;
    for (const auto& section : sections) {
        const bool bandVisible = section->IsBandVisible(dc);
        const CPoint origin = section->GetOrigin();
        // A frame may reach into a band that can be seen from one that cannot.
        for (const auto& object : section->GetObjects())
            if (((bandVisible && object->IsShown()) || IsFrame(*object)) &&
                (drawsAll || object->IntersectsAt(clip, origin)))
                object->Draw(dc, origin, view);
    }
}

void DrawSelection(CDC& dc, IDesignView& view) {
    const std::span<CoObj* const> selection = view.GetSelection();
    // A selection that starts with a section gets no redraw and no trackers here.
    if (!view.IsActive() || selection.empty() || dynamic_cast<const CoSekce*>(selection.front()))
        return;
    // Going backwards draws the first selected object last, so it ends up above the others.
    for (CoObj* object : selection | std::views::reverse) {
        if (!object->IsShown())
            continue;
        // A frame gets its tracker but is not drawn a second time, which would put it over the
        // objects already painted inside it.
        if (!IsFrame(*object))
            object->Draw(dc, object->GetOrigin(), &view);
        object->DrawTracker(dc, object->GetOrigin(), view);
    }
}

/// Shows the edges of an envelope, or of a size of the user's own, on the sheet that the printer has.
void DrawPageFrame(CDC& dc, const CRect& paper) {
    const CsSavedDC saved(dc);
    dc.SelectObject(CPen{.color = kPageFrameColor});
    dc.SelectObject(kNullBrush);
    dc.Rectangle(paper);
}

} // namespace

void DrawDesign(CDC& dc, CRpDoc& document, IDesignView* view) {
    const ClSekce& sections = document.Layout().Sections();
    LayoutSections(sections, Stacking::Design);
    if (view)
        DrawBands(dc, sections, *view);
    DrawDesignObjects(dc, sections, view);
    if (view)
        DrawSelection(dc, *view);
}

void DrawPage(CDC& dc, const CRpDoc& document, const ClSekce& page, int part) {
    const CsPageSetup& setup = document.PageSetup();
    const bool preview = document.GetModes().preview;
    LayoutSections(page, Stacking::Page);
    const CPoint addressShift = GetAddressShift(setup, page);

    // The frames first, under everything else.
    std::vector<std::pair<CoObj*, CPoint>> others;
    for (const auto& section : page) {
        const bool isAddressee = section->GetKind() == enSectionKind::Addressee;
        // In a preview, a section whose band is out of sight is skipped except for its frames. The
        // addressee is exempt, because its objects are drawn shifted by addressShift, away from
        // the band that would be tested.
        const bool drawsOthers = !preview || isAddressee || section->IsBandVisible(dc);
        const CPoint origin = section->GetOrigin() + (isAddressee ? addressShift : CPoint{});
        for (const auto& object : section->GetObjects()) {
            // With part 1, objects of column 1 are drawn and those of columns 0 and 2 are left to
            // other calls.
            if (object->GetColumn() != part)
                continue;
            if (IsFrame(*object))
                object->Draw(dc, origin, nullptr);
            else if (drawsOthers)
                others.emplace_back(object.get(), origin);
        }
    }
    for (const auto& [object, origin] : others)
        object->Draw(dc, origin, nullptr);
    if (preview && dc.IsPrinting() && setup.HasSpecialPaper())
        DrawPageFrame(dc, setup.GetPageRect(part));
}

void Draw(CDC& dc, CRpDoc& document, IDesignView* view) {
    if (!document.GetModes().IsPrinting())
        DrawDesign(dc, document, view);
    else if (const ClSekce* page = document.GetActiveSections())
        DrawPage(dc, document, *page, document.Run().currentPart);
}

} // namespace kavina
