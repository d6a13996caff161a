#pragma once

#include "objects/field/field.h"
#include "platform/values/scope.h"
#include "widgets/dialogs/property_sheet.h"

#include <set>

namespace kavina {

class CObjPropertyPage;
class CRpDoc;
class CRpView;

/// A change to the variables or formulas, which outlives Cancel. It names items by their keys, so that it can
/// be done again after the document has gone back to an undo state.
struct CsItemCommand {
    CString undoLabel;
    std::function<void(CRpDoc&)> run;
};

/// The sheet that edits report objects, or one that a page opens to edit a part of them.
///
/// Objects are only read until OK. Meanwhile the pages keep the values, and share the sample: a working copy
/// of the first text or field, which shows what those values look like. The pages must outlive the modal run.
class CObjPropertySheet : public CsPropertySheet {
public:
    CObjPropertySheet(const CString& title, CRpView& view);
    /// Opens a little below and right of its owner.
    CObjPropertySheet(const CString& title, CObjPropertySheet& owner);

    CRpView& GetView() const { return m_view; }
    CRpDoc& GetDocument() const;

    /// The selected object when there is only one and it is no section, else null.
    CoObj* GetSingleObject() const { return m_singleObject; }
    void SetSingleObject(CoObj* object) { m_singleObject = object; }

    void AddObjectPage(CObjPropertyPage& page);
    /// Loads the pages from a working copy, runs the sheet and, after OK, stores them in that copy.
    bool EditWorkingCopy(CoText& object, std::initializer_list<CObjPropertyPage*> pages);
    /// Until the result dies, objects are made without using up IDs, whose counter a layout stores.
    CsScopedValue<int> KeepObjectIds() const;
    /// Such a field; a negative item leaves it unbound.
    std::unique_ptr<CoField> MakeWorkingField(int item) const;

    // The sample.

    /// Only the first offer counts.
    void OfferSample(const CoText& object);
    /// Each is null when there is none.
    CoText* GetSample() const { return m_sample.get(); }
    CoField* GetSampleField() const { return dynamic_cast<CoField*>(m_sample.get()); }
    /// Kept apart from the sample, so that trying fonts out adds none to the layout's table.
    LOGFONT& SampleFont() { return m_sampleFont; }
    /// Gives it the values of all pages.
    void RefreshSample();
    /// Binds the sample field anew. The pages take over the defaults of its new type.
    void RebindSample(int item, enSumType sum);
    /// Before the pages change anything for another item: notes what the sample and the pages have, unless
    /// that was noted since they last had the objects' own item. `RebindSample` does it too.
    void KeepSampleBinding();
    /// When the choice of an item is withdrawn, so that the objects keep theirs: the sample and the pages
    /// take back what was noted.
    void RestoreSampleBinding();
    /// Of the selected fields.
    std::set<FormatCategory>& Categories() { return m_categories; }

    // What pages tell each other.

    void OnMarkupSwitchedOff();
    /// Reaches the pages of the owners too.
    void OnItemRenamed(const CString& key, const CString& newKey);

    // Variables and formulas.

    /// Runs the command and saves an undo state, unless the outermost sheet defers that.
    void RunItemCommand(CsItemCommand command);
    /// For a sheet that changes the document before OK: an undo state would make those changes final.
    void DeferItemUndo() { m_defersItemUndo = true; }
    const std::vector<CsItemCommand>& GetDeferredCommands() const { return m_deferredCommands; }

private:
    void Prepare() override;
    std::optional<CSize> GetSavedWindowSize() const override;
    void SaveWindowSize(CSize size) override;

    CRpView& m_view;
    CObjPropertySheet* m_owner = nullptr;
    CoObj* m_singleObject = nullptr;
    std::vector<CObjPropertyPage*> m_objectPages;

    std::unique_ptr<CoText> m_sample;
    LOGFONT m_sampleFont;
    std::set<FormatCategory> m_categories;

    /// What `RebindSample` has replaced.
    struct OwnBinding {
        std::unique_ptr<CoText> sample;
        std::set<FormatCategory> categories;
        std::vector<std::function<void()>> restorePages;
    };
    std::optional<OwnBinding> m_ownBinding;

    bool m_defersItemUndo = false;
    std::vector<CsItemCommand> m_deferredCommands;
};

} // namespace kavina
