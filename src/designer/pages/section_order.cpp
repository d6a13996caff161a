/*
 * Moves a section one step up or down in the list of sections, keeping sections of one kind and
 * group together. CanMoveSection finds the neighbour and asks whether the two kinds may change
 * places; MoveSection repeats that test and reorders inside ChangeSections. Reorder swaps either
 * two single sections or two whole runs.
 */
#include "designer/pages/section_order.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/section_rules.h"

namespace kavina {
namespace {

/// Sections `begin` up to, but without, `end`.
struct Run {
    int begin = 0;
    int end = 0;
};

const CoSekce* FindNeighbour(const ClSekce& sections, const CoSekce& section, SectionStep step) {
    const int index = sections.IndexOf(&section) + static_cast<int>(step);
    return index >= 0 && index < sections.GetCount() ? &sections[index] : nullptr;
}

// If nothing matches, both ends equal the section count, and swapping such an empty run moves
// nothing.
Run FindRun(const ClSekce& sections, enSectionKind kind, int groupId) {
    Run run;
    while (run.begin < sections.GetCount() && !MatchKindAndGroup(sections[run.begin], kind, groupId))
        ++run.begin;
    for (run.end = run.begin; run.end < sections.GetCount(); ++run.end)
        if (!MatchKindAndGroup(sections[run.end], kind, groupId))
            break;
    return run;
}

/// Only runs that touch.
void SwapRuns(ClSekce& sections, Run first, Run second) {
    if (second.begin < first.begin)
        std::swap(first, second);
    if (first.end != second.begin)
        return;
    // Each section taken goes in front of the first run, so the indexes behind it stay right. With
    // runs 0-1 and 2-3, section 2 goes to 0, then 3 to 1.
    for (int from = second.begin, to = first.begin; from < second.end; ++from, ++to)
        sections.InsertAt(to, sections.Take(&sections[from]));
}

void Reorder(ClSekce& sections, const CoSekce& section, const CoSekce& neighbour) {
    using enum enSectionKind;
    if (HasSameKindAndGroup(section, neighbour)) {
        const int upper = std::min(sections.IndexOf(&section), sections.IndexOf(&neighbour));
        return SwapRuns(sections, {upper, upper + 1}, {upper + 1, upper + 2});
    }
    const enSectionKind kind = section.GetKind();
    const int group = section.Settings().groupId;
    const int otherGroup = neighbour.Settings().groupId;
    SwapRuns(sections, FindRun(sections, kind, group), FindRun(sections, neighbour.GetKind(), otherGroup));
    // Both runs are looked up afresh on the other side of the groups. If one is absent or they do
    // not touch, that side stays as it is.
    if (kind == GroupHeader || kind == GroupFooter) {
        const enSectionKind mirror = kind == GroupHeader ? GroupFooter : GroupHeader;
        SwapRuns(sections, FindRun(sections, mirror, group), FindRun(sections, mirror, otherGroup));
    }
}

} // namespace

bool CanMoveSection(const CRpDoc& document, const CoSekce& section, SectionStep step) {
    const CoSekce* neighbour = FindNeighbour(document.Layout().Sections(), section, step);
    return neighbour && AreSectionKindsCompatible(section, *neighbour);
}

void MoveSection(CRpDoc& document, const CoSekce& section, SectionStep step) {
    if (!CanMoveSection(document, section, step))
        return;
    document.Layout().ChangeSections(
        [&](ClSekce& sections) { Reorder(sections, section, *FindNeighbour(sections, section, step)); });
}

} // namespace kavina
