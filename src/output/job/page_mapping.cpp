#include "output/job/page_mapping.h"

#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"

#include <algorithm>

namespace kavina {
namespace {

/// How far the page moves right and down on paper that the printer was not told to change.
CSize PlaceOnPaper(const CsPageSetup& page, PaperPlacement placement, CSize paperSize) {
    const CSize spare{paperSize.cx * kPrintScale - page.strSirka, paperSize.cy * kPrintScale - page.strVyska};
    const CSize room{std::max(spare.cx, 0), std::max(spare.cy, 0)};
    const bool landscape = page.strOrient != Orientation::Portrait;

    // Turned paper is fed by the layout's right edge.
    CSize shift{landscape ? spare.cx : 0, 0};
    if (placement == PaperPlacement::Center) {
        if (landscape)
            shift.cy = room.cy / 2;
        else
            shift.cx = room.cx / 2;
    } else if (placement == PaperPlacement::FarEdge) {
        shift.cx += landscape ? -room.cx : room.cx;
        shift.cy = room.cy;
    }
    return shift;
}

} // namespace

CsPrinterPaper CsPrinterPaper::OfLayout(const CsPageSetup& page) noexcept {
    return {.size = page.paperSize};
}

CPoint GetSheetOrigin(const CsPageSetup& page, const CsPrintOptions& options, const CsPrinterPaper& paper,
                      int part) {
    const CSize shift = options.setPaper ? CSize{} : PlaceOnPaper(page, options.centerPaper, paper.size);
    return {paper.printingOffset.x * kPrintScale + page.sizecx * part - page.levyOkraj - shift.cx,
            -paper.printingOffset.y * kPrintScale + page.horniOkraj + shift.cy};
}

} // namespace kavina
