#pragma once

/// Reordering the sections of a layout. The caller saves the undo state.

namespace kavina {

class CoSekce;
class CRpDoc;

enum class SectionStep { Up = -1, Down = 1 };

/// Only past a section of a compatible kind.
bool CanMoveSection(const CRpDoc& document, const CoSekce& section, SectionStep step);

/// Among sections of its own kind and group it moves alone; otherwise they all pass the neighbouring run.
/// When two groups' headers change places, so do their footers, and the other way round.
void MoveSection(CRpDoc& document, const CoSekce& section, SectionStep step);

} // namespace kavina
