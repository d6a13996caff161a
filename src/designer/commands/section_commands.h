#pragma once

/// The commands on sections, groups and the page. Those with a result act on the section given, save one
/// undo state, and answer false with nothing changed when their `Can…` is false or the user cancels. The
/// section page suspends undo while it calls them.

namespace kavina {

class CoSekce;
class CRpDoc;
class CRpView;

/// Another section of the same kind, after this one.
bool CanInsertSection(const CRpDoc& document);
bool InsertSection(CRpView& view, const CoSekce& after);

/// The last section of its kind and group stays.
bool CanDeleteSection(const CRpDoc& document, const CoSekce& section);
bool DeleteSection(CRpView& view, const CoSekce& section);

bool CanMergeSectionWithNext(const CRpDoc& document, const CoSekce& section);
bool MergeSectionWithNext(CRpView& view, CoSekce& section);

/// A group goes round that of `reference`, or else round the items. A form gets a page instead.
bool CanInsertGroup(const CRpDoc& document, const CoSekce* reference);
bool InsertGroup(CRpView& view, const CoSekce* reference);

bool CanDeleteGroup(const CoSekce& section);
bool DeleteGroup(CRpView& view, const CoSekce& section);

bool EditGrouping(CRpView& view, const CoSekce& section);

/// Of the selected section, or else the first.
void EditSectionProperties(CRpView& view);

void EditPageSetup(CRpView& view);
void ChoosePaperColor(CRpView& view);

} // namespace kavina
