/*
 * Runs the property sheet of the selected objects and that of a group field. The selection sheet
 * makes its pages up front, lets the selected objects load them, offers those that came into use
 * and, after OK, has the same objects take the values back. `EditSelectionProperties` surrounds
 * that run with a clean-up of fonts and, after Cancel, redoes deferred item commands on the
 * reverted document. A group field goes through `EditWorkingCopy` instead, with two pages that
 * live only for that call.
 */
#include "designer/pages/object_sheets.h"

#include "designer/pages/barcode_page.h"
#include "designer/pages/chart_page.h"
#include "designer/pages/component_page.h"
#include "designer/pages/condition_page.h"
#include "designer/pages/field_page.h"
#include "designer/pages/font_page.h"
#include "designer/pages/format_page.h"
#include "designer/pages/frame_page.h"
#include "designer/pages/line_page.h"
#include "designer/pages/list_page.h"
#include "designer/pages/picture_page.h"
#include "designer/pages/qr_page.h"
#include "designer/pages/section_page.h"
#include "designer/pages/summary_page.h"
#include "designer/pages/text_page.h"
#include "designer/view.h"
#include "engine/document.h"
#include "widgets/application.h"

#include <map>

namespace kavina {
namespace {

/// Every page, of which it shows those that the selected objects ask for.
class SelectionSheet : public CObjPropertySheet {
public:
    explicit SelectionSheet(CRpView& view);

    /// After OK the objects have their new values.
    bool Run(std::optional<ObjectPage> startPage);
    bool HasChangedDocument() const { return m_sectionPage->HasChangedDocument(); }

private:
    template <typename Page>
    Page& Make(ObjectPage kind, auto... arguments) {
        auto page = std::make_unique<Page>(*this, arguments...);
        // The reference stays good after the move below, which hands over the pointer and leaves
        // the page where it is.
        Page& made = *page;
        m_set.SetPage(kind, made);
        m_allPages[kind] = std::move(page);
        return made;
    }
    void AddPages(std::optional<ObjectPage> startPage);

    // Owns the pages. Tabs are added by walking this map, so they follow the order of the
    // `ObjectPage` values, not that of the `Make` calls.
    std::map<ObjectPage, std::unique_ptr<CObjPropertyPage>> m_allPages;
    ObjectPageSet m_set;
    CSplitDlg* m_sectionPage;
};

SelectionSheet::SelectionSheet(CRpView& view)
    : CObjPropertySheet(LoadResString(view.Selected().GetCount() > 1 ? StringId::ObjectsProperties
                                                                     : StringId::ObjectProperties),
                        view) {
    // Set before the pages are made, so that their constructors can already ask for it.
    SetSingleObject(view.Selected().GetSingleObject());
    Make<CTextDlg>(ObjectPage::Text);
    Make<CFieldDlg>(ObjectPage::Field, AggregateFormulas::Allowed);
    Make<CSummaryDlg>(ObjectPage::Summary, SummaryUse::Field);
    Make<CCisloDlg>(ObjectPage::Format);
    Make<CdGraf>(ObjectPage::Chart);
    Make<CFormatDlg>(ObjectPage::Font);
    Make<CRectDlg>(ObjectPage::Frame);
    m_sectionPage = &Make<CSplitDlg>(ObjectPage::Section);
    Make<CLineDlg>(ObjectPage::Line);
    Make<CMnozDlg>(ObjectPage::List);
    Make<CBmpDlg>(ObjectPage::Picture);
    Make<CdKod>(ObjectPage::Barcode);
    Make<CdQRcode>(ObjectPage::QrCode);
    Make<CKompDlg>(ObjectPage::Component);
    Make<CdCond>(ObjectPage::Condition);
}

void SelectionSheet::AddPages(std::optional<ObjectPage> startPage) {
    // The choices of a sum depend on its section, so that page serves only one.
    if (!static_cast<CSummaryDlg&>(*m_allPages[ObjectPage::Summary]).ServesOneField())
        m_set.Exclude({ObjectPage::Summary});
    for (const auto& [kind, page] : m_allPages) {
        if (!page->IsUsed() || m_set.IsExcluded(kind))
            continue;
        AddObjectPage(*page);
        // A page can be made active only once it is in the sheet. Without a start page the
        // comparison is false for every kind.
        if (kind == startPage)
            SetActivePage(*page);
    }
}

bool SelectionSheet::Run(std::optional<ObjectPage> startPage) {
    // Must come before `AddPages`, which leaves out pages that no object has loaded.
    for (CoObj* object : GetView().Selected())
        object->LoadProperties(m_set);
    AddPages(startPage);
    // With no page to offer the sheet is not shown, and the result is the same as after Cancel.
    if (GetPageCount() == 0 || !DoModal())
        return false;
    // Reached only after OK, so Cancel leaves the remembered page as it was.
    for (const auto& [kind, page] : m_allPages)
        if (page.get() == GetActivePage())
            GetView().LastPropertyPage() = kind;
    for (CoObj* object : GetView().Selected())
        object->ApplyProperties(m_set);
    return true;
}

} // namespace

CsSheetOutcome EditSelectionProperties(CRpView& view, bool newObject) {
    CRpDoc& document = view.GetDocument();
    // Counted before the sheet runs, so that the clean-up starts behind the fonts the layout
    // already had: with 5 of them, at index 5.
    const int fontCount = document.GetFonts().GetCount();
    CsSheetOutcome outcome;
    std::vector<CsItemCommand> deferred;
    {
        // The sheet lives only in this block, so its pages and sample are gone before unused fonts
        // are dropped. What is needed later is copied out of it.
        SelectionSheet sheet(view);
        outcome.accepted = sheet.Run(newObject ? std::nullopt : view.LastPropertyPage());
        outcome.changedDocument = sheet.HasChangedDocument();
        deferred = sheet.GetDeferredCommands();
    }
    document.GetFonts().DropUnusedFrom(fontCount);
    // After OK the document already has the effect of the commands. After Cancel with nothing
    // deferred there is nothing to redo.
    if (outcome.accepted || deferred.empty())
        return outcome;

    // The sections go back to what they were, but the variables and formulas stay.
    view.RevertToUndoState();
    // Redone in their original order, as a later command may build on an earlier one. Each gets an
    // undo state of its own, so two commands can be undone separately.
    for (const CsItemCommand& command : deferred) {
        command.run(document);
        document.SaveUndo(command.undoLabel);
    }
    // A fresh outcome, because the change that `changedDocument` may have reported was reverted
    // above.
    return {};
}

bool EditGroupField(CRpView& view, CoField& field) {
    const CString& title = LoadResString(StringId::GroupBy);
    // Null when the parent is no object sheet. Otherwise the new sheet gets an owner, to which its
    // item commands and renames go.
    auto* owner = dynamic_cast<CObjPropertySheet*>(GetDialogParent());
    // Both branches make a temporary of the same type, so the sheet is built in place and is
    // neither copied nor moved.
    CObjPropertySheet sheet = owner ? CObjPropertySheet(title, *owner) : CObjPropertySheet(title, view);
    CFieldDlg source(sheet, AggregateFormulas::Refused);
    CCisloDlg format(sheet);
    return sheet.EditWorkingCopy(field, {&source, &format});
}

} // namespace kavina
