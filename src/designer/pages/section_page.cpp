/*
 * Lists the sections of a layout and edits the current one directly in the document. Section
 * commands run through OnCommand, which refills the list and picks the next row, while the print
 * switches pass through DoDataExchange and Change. Both paths set m_changed, and both work on the
 * section at m_current, which must therefore be a valid index whenever Current is called. OnApply
 * only checks that each conditional section has an item that was really chosen.
 */
#include "designer/pages/section_page.h"

#include "designer/commands/section_commands.h"
#include "designer/pages/field_page.h"
#include "designer/pages/source_page.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/undo.h"
#include "objects/items/item_array.h"
#include "widgets/icons.h"

namespace kavina {
namespace {

using enum enSectionKind;

constexpr Anchor kRight = Anchor::TopRight;

bool IsOneOf(enSectionKind kind, std::initializer_list<enSectionKind> kinds) {
    return std::ranges::count(kinds, kind) > 0;
}

// Both parts can change the answer while the page is open, because the user can untick the page
// break before a report footer.
bool MayOmitHeaders(const CsSectionSettings& settings) {
    return settings.kind == ReportFooter && settings.pageBefore;
}

std::optional<int> RowIf(bool done, int row) {
    return done ? std::optional(row) : std::nullopt;
}

} // namespace

CSplitDlg::CSplitDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Sekce") {
    AddControls({
        {m_list, {7, 7, 116, 195}, Anchor::All},
        {m_insertButton, u8"&Vložit", {127, 7, 64, 14}, kRight},
        {m_deleteButton, "&Smazat", {127, 24, 64, 14}, kRight},
        {m_mergeButton, "S&pojit", {127, 41, 64, 14}, kRight},
        {m_upButton, {127, 65, 30, 14}, kRight},
        {m_downButton, {161, 65, 30, 14}, kRight},
        {m_insertGroupButton, u8"Vložit skupinu", {127, 89, 64, 14}, kRight},
        {m_deleteGroupButton, "Smazat skup.", {127, 106, 64, 14}, kRight},
        {m_changeGroupButton, u8"Změnit", {127, 123, 64, 14}, kRight},
    });
    AddSwitches();
    ConnectCommands();
    // Qt reports -1 when no row is current; 0 keeps Current within the list.
    On(m_list, &QListWidget::currentRowChanged, [this] { m_current = std::max(m_list.currentRow(), 0); });
    OnClick(m_conditionButton, [this] { ChooseCondition(); });
}

// The members are destroyed after this body, so a row change signalled while m_list goes down
// would otherwise reach a page that is already partly gone.
CSplitDlg::~CSplitDlg() {
    m_list.disconnect(this);
}

void CSplitDlg::AddSwitches() {
    AddControls({
        {Static::Group, "Tisk sekce", {197, 4, 128, 198}, Anchor::RightTall},
        {m_conditionalBox, u8"Pod&míněný tisk", {204, 19, 116, 10}, kRight},
        {m_conditionButton, u8"Podmínka", {216, 31, 56, 14}, kRight},
        {m_hiddenBox, "Ne&tisknout", {204, 50, 116, 10}, kRight},
        {m_pageBeforeBox, u8"O&dstránkovat před", {204, 63, 116, 10}, kRight},
        {m_pageAfterBox, u8"&Odstránkovat po", {204, 76, 116, 10}, kRight},
        {m_bottomBox, u8"Tisknout na &konci stránky", {204, 89, 116, 10}, kRight},
        {m_withNextBox, u8"Spojit s &následující", {204, 102, 116, 10}, kRight},
        {m_withPreviousBox, u8"Spojit s &předchozí", {204, 115, 116, 10}, kRight},
        {m_noHeadersBox, u8"Netisknout hlavičky", {204, 128, 116, 10}, kRight},
        {m_repeatBox, u8"Tisknout na další stránce", {204, 141, 116, 10}, kRight},
    });
}

void CSplitDlg::ConnectCommands() {
    CRpView& view = Sheet().GetView();
    const auto addMove = [this](QPushButton& button, SectionStep step, const char* icon,
                                const CString& name) {
        button.setIcon(LoadIcon(icon));
        button.setToolTip(name.ToQString());
        button.setAccessibleName(name.ToQString());
        // A move always counts as done. It returns the index that the section has afterwards, so
        // the selection follows the section and not the row.
        OnCommand(button, [this, step](CoSekce& section) {
            MoveSection(GetDocument(), section, step);
            return Sections().IndexOf(&section);
        });
    };
    addMove(m_upButton, SectionStep::Up, "section-up", "Nahoru");
    addMove(m_downButton, SectionStep::Down, "section-down", u8"Dolů");
    OnCommand(m_insertButton,
              [this, &view](CoSekce& section) { return RowIf(InsertSection(view, section), m_current + 1); });
    // Selects the row above the deleted one. For row 0 this gives -1, which OnCommand raises to 0.
    OnCommand(m_deleteButton,
              [this, &view](CoSekce& section) { return RowIf(DeleteSection(view, section), m_current - 1); });
    OnCommand(m_mergeButton, [this, &view](CoSekce& section) {
        return RowIf(MergeSectionWithNext(view, section), m_current);
    });
    OnCommand(m_insertGroupButton,
              [this, &view](CoSekce& section) { return RowIf(InsertGroup(view, &section), m_current + 1); });
    OnCommand(m_changeGroupButton,
              [this, &view](CoSekce& section) { return RowIf(EditGrouping(view, section), m_current); });
    // The next row is worked out before the group goes, while its sections can still be counted.
    // With row 5 current and rows 2 and 3 of the same group above it, the row becomes 3.
    OnCommand(m_deleteGroupButton, [this, &view](CoSekce& section) {
        int row = m_current;
        for (int above = 0; above < m_current; ++above)
            row -= Sections()[above].Settings().groupId == section.Settings().groupId;
        return RowIf(DeleteGroup(view, section), row);
    });
}

void CSplitDlg::OnCommand(QPushButton& button, std::function<std::optional<int>(CoSekce&)> command) {
    OnClick(button, [this, command = std::move(command)] {
        // Held until the lambda returns, so that nothing the command does is recorded as an undo
        // step of its own.
        const auto suspended = GetDocument().History().Suspend();
        const auto row = command(Current());
        // A command that was not carried out leaves the list, the selection and m_changed alone.
        if (!row)
            return;
        m_changed = true;
        // The layout must still have a section here: with none, the upper bound would be -1 and
        // lie below the lower one.
        m_current = std::clamp(*row, 0, Sections().GetCount() - 1);
        FillList();
    });
}

ClSekce& CSplitDlg::Sections() const {
    return GetDocument().Layout().Sections();
}

// Storing has nothing to do, because the switches and commands have already written to the
// document. The object must be a section, as the cast does not check it.
void CSplitDlg::Transfer(CsTransfer transfer, CoObj& object) {
    if (!transfer.IsLoading())
        return;
    m_current = std::max(Sections().IndexOf(static_cast<CoSekce*>(&object)), 0);
    Sheet().DeferItemUndo();
}

void CSplitDlg::OnInitDialog() {
    // Has to run before the user can tick anything, since afterwards an enabled condition no
    // longer shows that its item was chosen.
    for (const auto& section : Sections())
        if (section->Settings().condition.enabled)
            m_chosenConditions.insert(section.get());
    if (GetDocument().GetReportKind() == ReportKind::Form)
        m_insertGroupButton.setText(LoadResString(StringId::InsertPage).ToQString());
    FillList();
}

void CSplitDlg::FillList() {
    // Clearing the list would signal row -1, and the handler would set m_current to 0 before the
    // last line selects it.
    const QSignalBlocker quiet(m_list);
    m_list.clear();
    for (const auto& section : Sections())
        m_list.addItem(section->Settings().caption.ToQString());
    m_list.setCurrentRow(m_current);
}

// Saving reads the boxes first and then drops the flags that do not fit; loading drops them first,
// so that the boxes show what is kept. Loading can therefore change a section too: a report footer
// with notPrintHeaders but without pageBefore loses the former as soon as it is shown, and
// m_changed is set.
void CSplitDlg::DoDataExchange(CDataExchange& dx) {
    CoSekce& section = Current();
    CsSectionSettings settings = section.Settings();
    if (!dx.IsLoading())
        ExchangeSwitches(dx, settings);
    settings.notPrintHeaders &= MayOmitHeaders(settings);
    settings.printOnNextPage &= settings.kind == GroupHeader;
    Change(section, settings);
    if (dx.IsLoading())
        ExchangeSwitches(dx, settings);
}

// The same list serves both directions, with dx deciding whether boxes or settings are written. A
// condition ticked here may still lack a chosen item, which OnApply looks for.
void CSplitDlg::ExchangeSwitches(CDataExchange& dx, CsSectionSettings& settings) {
    DDX_Check(dx, m_conditionalBox, settings.condition.enabled);
    DDX_Check(dx, m_hiddenBox, settings.hidden);
    DDX_Check(dx, m_pageBeforeBox, settings.pageBefore);
    DDX_Check(dx, m_pageAfterBox, settings.pageAfter);
    DDX_Check(dx, m_bottomBox, settings.bottomPrint);
    DDX_Check(dx, m_withNextBox, settings.together);
    DDX_Check(dx, m_withPreviousBox, settings.togetherPrev);
    DDX_Check(dx, m_noHeadersBox, settings.notPrintHeaders);
    DDX_Check(dx, m_repeatBox, settings.printOnNextPage);
}

// Equal settings return early, so that merely passing through a section does not mark the document
// as changed.
void CSplitDlg::Change(CoSekce& section, const CsSectionSettings& settings) {
    if (settings == section.Settings())
        return;
    // All page footers share one bottomPrint. The old value is needed for the comparison, so this
    // comes before the settings are overwritten.
    if (settings.kind == PageFooter && settings.bottomPrint != section.Settings().bottomPrint)
        for (const auto& other : Sections())
            if (other->GetKind() == PageFooter)
                other->Settings().bottomPrint = settings.bottomPrint;
    section.Settings() = settings;
    m_changed = true;
}

void CSplitDlg::UpdateControls() {
    const CRpDoc& document = GetDocument();
    const CoSekce& section = Current();
    const CsSectionSettings& settings = section.Settings();
    m_insertButton.setEnabled(CanInsertSection(document));
    m_deleteButton.setEnabled(CanDeleteSection(document, section));
    m_mergeButton.setEnabled(CanMergeSectionWithNext(document, section));
    m_upButton.setEnabled(CanMoveSection(document, section, SectionStep::Up));
    m_downButton.setEnabled(CanMoveSection(document, section, SectionStep::Down));
    m_insertGroupButton.setEnabled(IsOneOf(settings.kind, {Item, GroupHeader, GroupFooter, Page}) &&
                                   CanInsertGroup(document, &section));
    m_deleteGroupButton.setEnabled(CanDeleteGroup(section));
    m_changeGroupButton.setEnabled(section.GetGroupField() != nullptr);

    // Kinds with a fixed place on the page get no switches for page breaks or for joining with
    // their neighbours.
    const bool flows = !IsOneOf(settings.kind, {PageHeader, PageFooter, Page, Sender, Addressee});
    m_conditionButton.setEnabled(settings.condition.enabled);
    EnableControls({&m_pageAfterBox, &m_withNextBox, &m_withPreviousBox}, flows);
    // In row 0 there is no section before it to break away from.
    m_pageBeforeBox.setEnabled(flows && m_current > 0);
    m_bottomBox.setEnabled(!IsOneOf(settings.kind, {PageHeader, Sender, Addressee}));
    m_noHeadersBox.setEnabled(MayOmitHeaders(settings));
    // Saving drops the flag from the settings but does not write the boxes back, so the tick has
    // to be taken away here once the page break is unticked.
    if (!m_noHeadersBox.isEnabled())
        m_noHeadersBox.setChecked(false);
    m_repeatBox.setEnabled(settings.kind == GroupHeader);
}

void CSplitDlg::ChooseCondition() {
    CoSekce& section = Current();
    CsSectionSettings settings = section.Settings();
    // A section that was never printed conditionally still holds the first item: it is nobody's choice.
    const bool chosen = m_chosenConditions.contains(&section);
    // Starts the choice with no item rather than with one that merely happens to be stored.
    CsMixed<int> item;
    item.Set(chosen ? settings.condition.item : CoField::kNoItem);
    ChooseItem(Sheet(), LoadResString(StringId::SectionConditionTitle), item);
    const int taken = item.GetOr(CoField::kNoItem);
    // Without a valid item, both the settings and the record of choices stay as they were.
    if (!GetDocument().GetItems().IsValidIndex(taken))
        return;
    settings.condition.item = taken;
    // Recorded apart from Change, which returns early if the settings are equal. Picking the very
    // item that the section already held still counts as a choice.
    m_chosenConditions.insert(&section);
    Change(section, settings);
}

// Stops at the first conditional section without a chosen item and makes it current, so that the
// refusal points at the button for that section. FillList sends no signal, hence the explicit
// UpdateControls, which also enables the button.
bool CSplitDlg::OnApply() {
    for (int index = 0; index < Sections().GetCount(); ++index) {
        const CoSekce& section = Sections().GetAtIndex(index);
        if (section.Settings().condition.enabled && !m_chosenConditions.contains(&section)) {
            m_current = index;
            FillList();
            UpdateControls();
            return Refuse(m_conditionButton, kNoFieldChosen);
        }
    }
    return true;
}

} // namespace kavina
