/*
 * Works on a list of sections from top to bottom, each step depending on the sections before it.
 * Layout stacks the bands with y falling below 0, and the addressee shift is worked out from the
 * origins it leaves, so it has to run first. Captions are rebuilt in place from the kind and group
 * of the neighbouring sections, and can be updated again after each change of the list.
 */
#include "engine/model/section_rules.h"

#include "engine/model/page_setup.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

using enum enSectionKind;

/// How a section that starts a run of equal ones changes the running number.
int NumberStep(enSectionKind kind) {
    switch (kind) {
    case Item:
    case GroupHeader:
    case Page: return 1;
    case GroupFooter: return -1;
    default: return 0;
    }
}

std::optional<StringId> NumberedCaption(enSectionKind kind) {
    switch (kind) {
    case GroupHeader: return StringId::SectionGroupHeader;
    case GroupFooter: return StringId::SectionGroupFooter;
    case Page: return StringId::SectionPage;
    default: return std::nullopt;
    }
}

} // namespace

// For the page stacking, heights of 300 and 200 put the bands at 0 and -300 and return -500. In
// the design each band lies lower by the strips of those above it.
int LayoutSections(const ClSekce& sections, Stacking stacking) {
    const int strip = stacking == Stacking::Design ? CoSekce::kStripHeight : 0;
    int y = 0;
    for (const auto& section : sections) {
        section->PlaceBand(y);
        y -= section->GetHeight() + strip;
    }
    return y;
}

CPoint GetAddressShift(const CsPageSetup& setup, const ClSekce& page) {
    const auto first = std::ranges::find(page, enSectionKind::Addressee, &CoSekce::GetKind);
    if (first == page.end())
        return {};
    // With a printable height of 2670, addressees 400 high and a first origin of -500, y is 400 +
    // 500 - 2670 = -1770. The first then starts at -2270 and the last ends at -2670, the lower
    // edge.
    return {setup.strSirka - setup.sizecx - setup.pravyOkraj - setup.levyOkraj,
            page.GetKindHeight(enSectionKind::Addressee) - (*first)->GetOrigin().y -
                setup.GetPrintableHeight()};
}

void UpdateSectionCaptions(const ClSekce& sections) {
    const int count = sections.GetCount();
    int number = 0;
    int placeInRun = 0;
    for (int index = 0; index < count; ++index) {
        CoSekce& section = sections[index];
        const bool continuesRun = index > 0 && HasSameKindAndGroup(section, sections[index - 1]);
        const bool runGoesOn = index + 1 < count && HasSameKindAndGroup(section, sections[index + 1]);
        // Of the kinds that may come first, only a page counts there.
        const bool counts = index > 0 || section.GetKind() == Page;
        placeInRun = continuesRun ? placeInRun + 1 : 0;
        // An item takes a number though its caption shows none, which makes the footers match: two
        // headers get 1 and 2, the item makes 3, and the footers step down to 2 and 1.
        if (counts && !continuesRun)
            number += NumberStep(section.GetKind());

        CString& caption = section.Settings().caption;
        const auto numbered = counts ? NumberedCaption(section.GetKind()) : std::nullopt;
        // A caption without a number keeps its text and loses only its last character, the letter
        // or space of the previous update, so it must already end in one.
        caption = numbered ? LoadResString(*numbered) + FormatText(" %d ", number)
                           : caption.Left(caption.GetLength() - 1);
        caption += continuesRun || runGoesOn ? static_cast<char>('a' + placeInRun) : ' ';
    }
}

bool MatchKindAndGroup(const CoSekce& section, enSectionKind kind, int groupId) {
    return section.GetKind() == kind && section.Settings().groupId == groupId;
}

bool HasSameKindAndGroup(const CoSekce& first, const CoSekce& second) {
    return MatchKindAndGroup(first, second.GetKind(), second.Settings().groupId);
}

bool AreSectionKindsCompatible(const CoSekce& first, const CoSekce& second) {
    const auto family = [](const CoSekce& section) {
        const enSectionKind kind = section.GetKind();
        return kind == PageHeader ? ReportHeader : kind == PageFooter ? ReportFooter : kind;
    };
    return family(first) == family(second);
}

} // namespace kavina
