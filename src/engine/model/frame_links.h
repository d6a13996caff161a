#pragma once

/// A frame may end in a lower section than it starts in. In memory it points at that section; files and
/// filled pages know only the section's caption.

namespace kavina {

class ClSekce;
class CoRamec;
class CoSekce;
class CsLayout;

/// Finds the end section by its caption, from `ownSection` (null: from the first) down `sections`, and sets
/// the frame's bottom as on a page without strips.
///
/// False when there is none. The frame then ends in its own section and reaches to the end of the list, or
/// only to the first page footer unless `layoutSections` end with a report footer.
bool LinkFrameEndSection(CoRamec& frame, CoSekce* ownSection, const ClSekce& sections,
                         const ClSekce& layoutSections);

/// Notes in each frame the caption that its end section has now.
void StoreFrameEndSectionNames(const CsLayout& layout);

/// Files older than version 5 keep a frame in its END section and name the one that it starts in. Moves
/// each to its start; one that names no section above it stays where it is.
void ConvertOldFrames(const CsLayout& layout);

} // namespace kavina
