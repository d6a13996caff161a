/*
 * Translates between a frame's pointer to its end section and the caption stored for it, and works
 * out the frame's bottom edge on the way. Positions are relative to the section that holds the
 * frame, and y falls downward.
 */
#include "engine/model/frame_links.h"

#include "engine/model/layout.h"
#include "objects/frame.h"

#include <algorithm>

namespace kavina {
namespace {

CoSekce* FindOldFrameStartSection(const CoRamec& frame, const ClSekce& sections) {
    // Searches upward from the frame's own section, so the nearest match wins. A frame without a
    // listed section gives null.
    for (int index = sections.IndexOf(frame.GetSection()); index >= 0; --index)
        if (sections[index].Settings().caption == frame.End().caption)
            return &sections[index];
    return nullptr;
}

} // namespace

bool LinkFrameEndSection(CoRamec& frame, CoSekce* ownSection, const ClSekce& sections,
                         const ClSekce& layoutSections) {
    int y = 0;
    std::optional<int> pageFooterTop;
    for (int index = std::max(0, sections.IndexOf(ownSection)); index < sections.GetCount(); ++index) {
        CoSekce& section = sections[index];
        if (section.Settings().caption == frame.End().caption) {
            // If the frame's section is 200 high and the next one is its end with a stored bottom
            // of -50, the result is -250.
            frame.Pos().bottom = y + frame.End().bottom;
            frame.SetEndSection(&section);
            return true;
        }
        if (section.GetKind() == enSectionKind::PageFooter && !pageFooterTop)
            pageFooterTop = y;
        y -= section.GetHeight();
    }
    const bool endsWithReportFooter =
        !layoutSections.IsEmpty() && layoutSections.GetTail().GetKind() == enSectionKind::ReportFooter;
    // With a section of 200 above a page footer of 100, the bottom is -300 if there is a report
    // footer, else -200.
    frame.Pos().bottom = endsWithReportFooter ? y : pageFooterTop.value_or(y);
    frame.SetEndSection(ownSection);
    return false;
}

void StoreFrameEndSectionNames(const CsLayout& layout) {
    for (CoRamec* frame : layout.GetObjects<CoRamec>())
        frame->End().caption = frame->GetEndSection()->Settings().caption;
}

void ConvertOldFrames(const CsLayout& layout) {
    for (CoRamec* frame : layout.GetObjects<CoRamec>()) {
        CoSekce& end = *frame->GetSection();
        // Must run before `End()` is overwritten below, as it looks for the caption stored there.
        CoSekce* start = FindOldFrameStartSection(*frame, layout.Sections());
        // These files keep the top edge, relative to the start section, where newer ones keep the bottom.
        const int top = frame->End().bottom;
        frame->End() = {end.Settings().caption, frame->Pos().bottom};
        frame->SetEndSection(&end);
        if (start) {
            frame->Pos().top = top;
            start->AddObject(end.TakeObject(*frame));
        }
    }
}

} // namespace kavina
