/*
 * Passes frames from page to page: a frame whose end section is not on the finished page is left
 * open at the bottom and copied for the next one. It must be given the pages in order.
 */
#include "engine/run/carried_frames.h"

#include "engine/model/frame_links.h"
#include "objects/section.h"

#include <algorithm>

namespace kavina {

void CsCarriedFrames::CarryFramesOver(const ClSekce& page, const ClSekce& layout) {
    // Goes first so that the loop below also meets the frames carried in, and ends them or carries
    // them further.
    ContinueOn(page);
    for (const auto& section : page) {
        for (const auto& object : section->GetObjects()) {
            auto* frame = dynamic_cast<CoRamec*>(object.get());
            if (!frame || LinkFrameEndSection(*frame, section.get(), page, layout))
                continue;
            frame->Edges().bottom = false;
            // Copies of one frame would go on exactly over each other, and ever more of them.
            if (std::ranges::count(m_frames, frame->GetSourceId(), &CoRamec::GetSourceId) == 0)
                m_frames.push_back(RuntimeCopyOf(*frame));
        }
    }
}

void CsCarriedFrames::ContinueOn(const ClSekce& page) {
    const auto anchor = std::ranges::find_if(
        page, [](const auto& section) { return section->GetKind() != enSectionKind::PageHeader; });
    // A page with nothing but page headers takes no frames, and they wait for the next.
    if (anchor == page.end())
        return;
    for (std::unique_ptr<CoRamec>& frame : std::exchange(m_frames, {})) {
        frame->TakeNewIds();
        frame->Pos().top = 0;
        frame->Edges() = {.top = false};
        (*anchor)->AddObject(std::move(frame));
    }
}

} // namespace kavina
