#pragma once

#include "objects/section.h"

/// What holds for any list of sections, be it a layout or a filled page.

namespace kavina {

struct CsPageSetup;

enum class Stacking {
    Design, ///< Each section's strip takes room.
    Page,   ///< In print units and without the strips.
};

/// Places the bands from y = 0 downward and returns the lowest edge.
int LayoutSections(const ClSekce& sections, Stacking stacking);

/// How far a filled page's addressee moves from where its sections are laid out, so that they fill the bottom
/// right corner of the printable area. Nothing for a page without one.
CPoint GetAddressShift(const CsPageSetup& setup, const ClSekce& page);

/// Numbers group headers upward, their footers downward and pages in order, and letters a run of equal
/// sections a, b, c. The letter is the caption's last character; a section that stands alone has a space.
void UpdateSectionCaptions(const ClSekce& sections);

bool MatchKindAndGroup(const CoSekce& section, enSectionKind kind, int groupId);
bool HasSameKindAndGroup(const CoSekce& first, const CoSekce& second);
/// Of the same kind, or a report's and a page's header, or their footers.
bool AreSectionKindsCompatible(const CoSekce& first, const CoSekce& second);

} // namespace kavina
