#pragma once

#include "engine/run/section_printer.h"

/// Cutting the growing texts of a section that is taller than the `room` left on its page. What is left over
/// of them is the result; it is empty when they all turn out to end here.

namespace kavina {

/// Between paragraphs, and only when more than the section's designed height is left. Nothing means that the
/// section is better off on the next page; the copy is then of no further use.
std::optional<std::vector<CsTextRest>> SplitSectionAtPageEnd(CsPrintedSection& printed, int room);

/// For when the next page has no more room. A paragraph that does not fit alone is cut at a line end. The
/// copy stays too tall when its other objects are, or when there is no room at all.
std::vector<CsTextRest> SplitSectionOnFreshPage(CsPrintedSection& printed, int room);

} // namespace kavina
