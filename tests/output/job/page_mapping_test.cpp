/*
 * Checks the layout point that GetSheetOrigin assigns to the corner of the paper, first for
 * margins, page parts and the unprintable edge, then for paper of another size.
 */
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "output/job/page_mapping.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

// A5 with margins of 10 and 15 mm, in print units.
const CsPageSetup kPortrait{
    .sizecx = 6400, .strSirka = 7400, .strVyska = 10500, .horniOkraj = 750, .levyOkraj = 500};
const CsPageSetup kLandscape{.strSirka = 10500,
                             .strVyska = 7400,
                             .strOrient = Orientation::Landscape,
                             .horniOkraj = 750,
                             .levyOkraj = 500};

TEST(PageMapping, AllowsForMarginsPartAndUnprintableEdge) {
    const CsPrinterPaper paper{.size = {2100, 2970}, .printingOffset = {40, 30}};
    const CsPrintOptions ownPaper{.centerPaper = PaperPlacement::Center};
    // Paper is measured in tenths of a millimetre and the layout in fiftieths, so an offset of 40
    // by 30 becomes 200 by 150. Centring has no effect while the paper is set from the layout.
    // Part 2 adds 2 * 6400 = 12800.
    EXPECT_EQ(GetSheetOrigin(kPortrait, ownPaper, paper, 0), CPoint(200 - 500, 750 - 150));
    EXPECT_EQ(GetSheetOrigin(kPortrait, ownPaper, paper, 2), CPoint(200 - 500 + 12800, 750 - 150));
}

TEST(PageMapping, PlacesThePageOnOtherPaper) {
    using enum PaperPlacement;
    const struct {
        const CsPageSetup& page;
        CSize paper;
        PaperPlacement placement;
        // Portrait paper of 2100 by 2970 is 10500 by 14850 units, which leaves 3100 and 4350 to
        // spare. Landscape starts from the other end across, so Corner moves by the full 4350 and
        // FarEdge by 0; on narrower paper it moves by 10000 - 10500 = -500.
        CSize moved; ///< Right and down.
    } cases[] = {
        {kPortrait, {2100, 2970}, Corner, {0, 0}},        {kPortrait, {2100, 2970}, Center, {1550, 0}},
        {kPortrait, {2100, 2970}, FarEdge, {3100, 4350}}, {kPortrait, {1000, 1500}, FarEdge, {0, 0}},
        {kLandscape, {2970, 2100}, Corner, {4350, 0}},    {kLandscape, {2970, 2100}, Center, {4350, 1550}},
        {kLandscape, {2970, 2100}, FarEdge, {0, 3100}},   {kLandscape, {2000, 1000}, Center, {-500, 0}},
    };
    // Moving the page right lowers the origin's x, and moving it down raises y.
    for (const auto& c : cases)
        EXPECT_EQ(GetSheetOrigin(c.page, {.setPaper = false, .centerPaper = c.placement}, {c.paper}, 0),
                  CPoint(-500 - c.moved.cx, 750 + c.moved.cy))
            << "case " << &c - cases;
}

} // namespace
} // namespace kavina
