/*
 * Changes the structure of a report: its sections, the groups round them, and the page they lie
 * on. Each command checks its condition, asks the user where a choice is needed, changes the
 * layout, and commits one undo state at the end, so a refusal returns before anything is altered.
 * Neighbouring sections of equal kind and group, found by FindTwin, decide what may be deleted or
 * merged. Groups are header and footer sections tied by a shared groupId, drawn from the
 * document's groupCount. Commands that delete sections clear the selection first.
 */
#include "designer/commands/section_commands.h"

#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/editing.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/section_rules.h"
#include "objects/chart/chart.h"
#include "objects/field/field.h"
#include "objects/frame.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

using enum enSectionKind;

constexpr int kNewSectionHeight = 50;
constexpr int kNewPageHeight = 2770;

/// The section `offset` places on, if it has the same kind and group.
CoSekce* FindTwin(const CRpDoc& document, const CoSekce& section, int offset) {
    // Looks at one neighbour, so a match further away does not count. For the first section,
    // offset -1 gives index -1 and the answer is null.
    const ClSekce& sections = document.Layout().Sections();
    const int index = sections.IndexOf(&section) + offset;
    const bool exists = index >= 0 && index < sections.GetCount();
    return exists && HasSameKindAndGroup(section, sections[index]) ? &sections[index] : nullptr;
}

bool IsGroupSection(const CoSekce& section) {
    return section.GetKind() == GroupHeader || section.GetKind() == GroupFooter;
}

/// A group with all that it encloses, or the items.
struct SectionRange {
    int first = 0;
    int last = 0;
};

std::optional<SectionRange> FindRangeToEnclose(const ClSekce& sections, const CoSekce* reference) {
    // With a group as reference, its own header and footer mark the range; any other reference, or
    // none, makes the items mark it.
    const auto belongs = [&](const CoSekce& section) {
        if (reference && IsGroupSection(*reference))
            return IsGroupSection(section) && section.Settings().groupId == reference->Settings().groupId;
        return section.GetKind() == Item;
    };
    std::optional<SectionRange> range;
    // The first match fixes `first`, and each match moves `last`. Items at 2, 3 and 5 give {2, 5},
    // taking in whatever stands at 4. Without a match the range stays empty.
    for (int index = 0; index < sections.GetCount(); ++index)
        if (belongs(sections[index]))
            range = SectionRange{range ? range->first : index, index};
    return range;
}

bool AskForGroupField(CRpView& view, CoField& field) {
    const auto& dialog = view.GetContext().dialogs.editGroupField;
    // The dialog edits `field` in place. A missing dialog, a cancel and a field left without an
    // item all come back as false.
    return dialog && dialog(view, field) && field.GetItem() != CoField::kNoItem;
}

bool AppendPage(CRpDoc& document) {
    // The prompt comes before groupCount is raised, so a No uses up no number.
    if (GetErrorProcessor()->PromptById(StringId::ConfirmInsertPage, Answer::No, PromptButtons::YesNo) !=
        Answer::Yes)
        return false;
    document.Layout().InsertSection(
        std::make_unique<CoSekce>(Page, ++document.Properties().groupCount, kNewPageHeight, document));
    return true;
}

bool EncloseInGroup(CRpView& view, const CoSekce* reference) {
    CRpDoc& document = view.GetDocument();
    CsLayout& layout = document.Layout();
    // value() throws when there is no range; InsertGroup has made sure of one through
    // CanInsertGroup.
    const SectionRange range = FindRangeToEnclose(layout.Sections(), reference).value();
    CoField field(CRect(), document);
    field.SetSection(&layout.Sections()[range.first]);
    if (!AskForGroupField(view, field))
        return false;

    // Taken after the dialog, so cancelling leaves the counter as it was. Header and footer share
    // this number, which is how they are matched later.
    const int groupId = ++document.Properties().groupCount;
    const auto insert = [&](enSectionKind kind, int index) {
        auto section = std::make_unique<CoSekce>(kind, groupId, kNewSectionHeight, document);
        // Each section gets its own clone, as `field` is a local that ends with this function.
        section->SetGroupField(CloneOf(field));
        layout.InsertSectionAt(index, std::move(section));
    };
    // The footer goes in first, because a header would push the end of the range down by one. For
    // {2, 4} the footer lands at 5 and the header at 2; the enclosed sections end up at 3 to 5 and
    // the footer at 6.
    insert(GroupFooter, range.last + 1);
    insert(GroupHeader, range.first);
    return true;
}

// Serves as both the dialog's starting values and the baseline that EditPageSetup compares with.
// The label height is 0 unless this is a label report with a section.
CsPageSetupValues GetPageSetupValues(const CRpDoc& document) {
    const ClSekce& sections = document.Layout().Sections();
    const bool hasLabel = document.GetReportKind() == ReportKind::Labels && !sections.IsEmpty();
    return {.page = document.PageSetup(),
            .labelHeight = hasLabel ? sections.GetHead().GetHeight() : 0,
            .senderHeight = sections.GetKindHeight(Sender),
            .addresseeHeight = sections.GetKindHeight(Addressee)};
}

} // namespace

bool CanInsertSection(const CRpDoc& document) {
    return document.GetReportKind() != ReportKind::Labels;
}

bool InsertSection(CRpView& view, const CoSekce& after) {
    CRpDoc& document = view.GetDocument();
    if (!CanInsertSection(document))
        return false;
    document.Layout().InsertSection(
        std::make_unique<CoSekce>(DesignerCustom, 0, kNewSectionHeight, document, &after), &after);
    view.Commit(u8"vložit sekci");
    return true;
}

bool CanDeleteSection(const CRpDoc& document, const CoSekce& section) {
    // One twin directly before or after is enough, since it remains when this section goes.
    return FindTwin(document, section, -1) || FindTwin(document, section, 1);
}

bool DeleteSection(CRpView& view, const CoSekce& section) {
    if (!CanDeleteSection(view.GetDocument(), section))
        return false;
    view.Select(nullptr);
    view.GetDocument().Layout().DeleteObject(section);
    view.Commit("smazat sekci");
    return true;
}

bool CanMergeSectionWithNext(const CRpDoc& document, const CoSekce& section) {
    return FindTwin(document, section, 1) != nullptr;
}

bool MergeSectionWithNext(CRpView& view, CoSekce& section) {
    CoSekce* next = FindTwin(view.GetDocument(), section, 1);
    if (!next)
        return false;
    view.Select(nullptr);
    CsLayout& layout = view.GetDocument().Layout();
    // Read before the height changes, as this is where the next section's content will be
    // attached. With a joint of -50, an object at -10 in the next section moves to -60.
    const int joint = section.Pos().bottom;
    section.SetHeight(section.GetHeight() + next->GetHeight());
    // The whole layout is searched, since a frame may start in one section and end in another. The
    // end pointers must be moved before `next` is deleted, or they would dangle.
    for (CoRamec* frame : layout.GetObjects<CoRamec>()) {
        if (frame->GetEndSection() == next) {
            frame->SetEndSection(&section);
            frame->End().bottom += joint;
        }
    }
    // Ownership passes to the merged section here; objects still in `next` would be deleted with
    // it.
    for (CoObj* object : next->GetObjects().GetPointers())
        section.AddObject(next->TakeObject(*object)).Pos().OffsetRect(0, joint);
    // What fed a chart is printed as part of the merged section now.
    for (CoGraf* chart : FindCharts(layout.Sections()))
        if (chart->ChartSettings().dataSection == next->Settings().caption)
            chart->ChartSettings().dataSection = section.Settings().caption;
    // Comes after the frames, objects and captions have been dealt with, since those steps still
    // read `next`. The stored end section names are refreshed once the frames point to the merged
    // section.
    layout.DeleteObject(*next);
    StoreFrameEndSectionNames(layout);
    view.Commit("spojit sekce");
    return true;
}

bool CanInsertGroup(const CRpDoc& document, const CoSekce* reference) {
    // A form can always take another page, and other non-standard reports take no group. A
    // standard report needs an item, a group section or no reference, and something to enclose.
    if (document.GetReportKind() != ReportKind::Standard)
        return document.GetReportKind() == ReportKind::Form;
    return (!reference || reference->GetKind() == Item || IsGroupSection(*reference)) &&
           FindRangeToEnclose(document.Layout().Sections(), reference);
}

bool InsertGroup(CRpView& view, const CoSekce* reference) {
    CRpDoc& document = view.GetDocument();
    if (!CanInsertGroup(document, reference))
        return false;
    if (!(document.GetReportKind() == ReportKind::Form ? AppendPage(document)
                                                       : EncloseInGroup(view, reference)))
        return false;
    view.Commit(u8"vložit skupinu");
    return true;
}

bool CanDeleteGroup(const CoSekce& section) {
    return IsGroupSection(section);
}

bool DeleteGroup(CRpView& view, const CoSekce& section) {
    if (!CanDeleteGroup(section))
        return false;
    view.Select(nullptr);
    CsLayout& layout = view.GetDocument().Layout();
    // Copied out first, because `section` is itself among those deleted below.
    const int groupId = section.Settings().groupId;
    // Runs backwards so that a deletion does not shift the indices still to be visited.
    for (int index = layout.Sections().GetCount() - 1; index >= 0; --index) {
        const CoSekce& candidate = layout.Sections()[index];
        if (MatchKindAndGroup(candidate, GroupHeader, groupId) ||
            MatchKindAndGroup(candidate, GroupFooter, groupId))
            layout.DeleteObject(candidate);
    }
    view.Commit("smazat skupinu");
    return true;
}

bool EditGrouping(CRpView& view, const CoSekce& section) {
    if (!section.GetGroupField())
        return false;
    // The dialog works on a copy, so cancelling leaves the grouping untouched. On acceptance each
    // section that has a group field and this groupId gets its own clone, which keeps header and
    // footer in step.
    const std::unique_ptr<CoField> field = RuntimeCopyOf(*section.GetGroupField());
    field->SetSection(section.GetSection());
    if (!AskForGroupField(view, *field))
        return false;
    for (const auto& other : view.GetDocument().Layout().Sections())
        if (other->GetGroupField() && other->Settings().groupId == section.Settings().groupId)
            other->SetGroupField(CloneOf(*field));
    view.Commit(u8"editovat seskupování");
    return true;
}

void EditSectionProperties(CRpView& view) {
    const ClSekce& sections = view.GetDocument().Layout().Sections();
    // Without a selected section the first one is selected, so that the sheet has something to
    // show; an empty layout leaves the selection alone.
    if (!view.Selected().GetSection() && !sections.IsEmpty())
        view.Select(&sections.GetHead());
    view.EditObjectProperties(false);
}

void EditPageSetup(CRpView& view) {
    CRpDoc& document = view.GetDocument();
    const CsPageSetupValues before = GetPageSetupValues(document);
    CsPageSetupValues values = before;
    if (!view.GetContext().dialogs.editPageSetup(view, values) || values == before)
        return;
    // The page is synchronised and validated before it is stored, because the section width below
    // is taken from the document's design area.
    values.page.SyncPageSize();
    values.page.Validate();
    document.PageSetup() = values.page;

    ClSekce& sections = document.Layout().Sections();
    // Height is set only if the user changed it; for reports without labels both values start at
    // 0.
    if (values.labelHeight != before.labelHeight && !sections.IsEmpty())
        sections.GetHead().SetHeight(values.labelHeight);
    // Sections take the new width before the objects work out their columns again.
    sections.SetWidth(document.GetDesignArea().Width());
    for (CoObj* object : document.Layout().GetObjects())
        object->UpdateColumn();
    view.Commit(u8"nastavení stránky");
}

void ChoosePaperColor(CRpView& view) {
    const COLORREF before = view.GetDocument().PageSetup().paperColor;
    // A cancelled dialog yields the old colour, so one comparison covers both cancelling and
    // picking the same colour.
    const COLORREF color = view.GetContext().dialogs.choosePaperColor(view, before).value_or(before);
    if (color == before)
        return;
    SetPaperColor(view.GetDocument(), color);
    view.Commit(u8"barva papíru");
}

} // namespace kavina
