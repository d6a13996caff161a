/*
 * Holds what the pages of a sheet share: a sample object that shows their values, and the commands
 * that change variables and formulas. Pages write into the sample through `RefreshSample` and take
 * new defaults from it through `RebindSample`, which first notes the old binding so that
 * `RestoreSampleBinding` can put it back. A sheet opened from another one hands item commands up
 * to the outermost sheet, which runs them and saves or defers their undo states. Renames instead
 * visit the pages of each sheet on the way up.
 */
#include "designer/pages/object_sheet.h"

#include "designer/pages/object_page.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout_properties.h"
#include "platform/system/settings.h"

namespace kavina {
namespace {

constexpr const char* kWidthSetting = "DialogWidth";
constexpr const char* kHeightSetting = "DialogHeight";

} // namespace

CObjPropertySheet::CObjPropertySheet(const CString& title, CRpView& view)
    : CsPropertySheet(title, view.GetWidget()), m_view(view) {
    SetResizable(true);
}

CObjPropertySheet::CObjPropertySheet(const CString& title, CObjPropertySheet& owner)
    : CsPropertySheet(title, &owner), m_view(owner.m_view), m_owner(&owner) {
    SetResizable(true);
}

CRpDoc& CObjPropertySheet::GetDocument() const {
    return m_view.GetDocument();
}

void CObjPropertySheet::AddObjectPage(CObjPropertyPage& page) {
    m_objectPages.push_back(&page);
    AddPage(page);
}

bool CObjPropertySheet::EditWorkingCopy(CoText& object, std::initializer_list<CObjPropertyPage*> pages) {
    // Offered before the pages load, so that an offer made by a page while it loads no longer
    // counts.
    OfferSample(object);
    for (CObjPropertyPage* page : pages) {
        page->LoadFromObject(object);
        AddObjectPage(*page);
    }
    if (!DoModal())
        return false;
    const auto ids = KeepObjectIds();
    for (CObjPropertyPage* page : pages)
        page->StoreToObject(object);
    return true;
}

CsScopedValue<int> CObjPropertySheet::KeepObjectIds() const {
    int& counter = GetDocument().Properties().selIDCounter;
    // The scope sets the counter to the value it already has; what matters is that the value comes
    // back at the end. If objects made meanwhile raise it from 57 to 59, it is 57 again
    // afterwards.
    return {counter, counter};
}

std::unique_ptr<CoField> CObjPropertySheet::MakeWorkingField(int item) const {
    const auto ids = KeepObjectIds();
    auto field = std::make_unique<CoField>(CRect(10, -10, 20, 0), GetDocument());
    field->SetItem(std::max(item, CoField::kNoItem));
    return field;
}

void CObjPropertySheet::OfferSample(const CoText& object) {
    if (m_sample)
        return;
    m_sample = RuntimeCopyOf(object);
    m_sampleFont = object.GetLogFont();
}

void CObjPropertySheet::RefreshSample() {
    if (!m_sample)
        return;
    const auto ids = KeepObjectIds();
    // Pages write in the order in which they were added, so where two set the same property the
    // later one stands.
    for (CObjPropertyPage* page : m_objectPages)
        page->WriteSample(*m_sample);
    m_sample->SetSampleContent();
}

void CObjPropertySheet::KeepSampleBinding() {
    const CoField* field = GetSampleField();
    // A binding already noted is kept: on a second rebind the sample holds an item on trial, which
    // must not pass for the objects' own.
    if (m_ownBinding || !field)
        return;
    // Brings the sample up to date first, so that the copy has what the pages hold now.
    RefreshSample();
    const auto ids = KeepObjectIds();
    m_ownBinding = OwnBinding{RuntimeCopyOf(*field), m_categories, {}};
    for (CObjPropertyPage* page : m_objectPages)
        if (auto restore = page->KeepSampleValues())
            m_ownBinding->restorePages.push_back(std::move(restore));
}

void CObjPropertySheet::RebindSample(int item, enSumType sum) {
    CoField& field = *GetSampleField();
    KeepSampleBinding();
    // Not redundant: `KeepSampleBinding` returns before its own refresh when a binding is already
    // noted.
    RefreshSample();
    // Must be read before `SetItem`, after which the field tells the type of the new item.
    const FieldType previous = field.GetValueType();
    field.SetItem(item);
    field.SetSumType(sum);
    field.ApplyTypeDefaults(previous);
    m_categories = {field.GetFormatCategory()};
    for (CObjPropertyPage* page : m_objectPages)
        page->ReadSample(field);
}

void CObjPropertySheet::RestoreSampleBinding() {
    if (!m_ownBinding)
        return;
    // Emptying the member makes the next rebind note the binding afresh. Replacing the sample
    // destroys the current one, so pointers taken from `GetSample` earlier are no longer valid.
    OwnBinding own = *std::exchange(m_ownBinding, std::nullopt);
    m_sample = std::move(own.sample);
    m_categories = std::move(own.categories);
    for (const auto& restore : own.restorePages)
        restore();
}

void CObjPropertySheet::OnMarkupSwitchedOff() {
    for (CObjPropertyPage* page : m_objectPages)
        page->OnMarkupSwitchedOff();
}

void CObjPropertySheet::OnItemRenamed(const CString& key, const CString& newKey) {
    for (CObjPropertyPage* page : m_objectPages)
        page->OnItemRenamed(key, newKey);
    if (m_owner)
        m_owner->OnItemRenamed(key, newKey);
}

void CObjPropertySheet::RunItemCommand(CsItemCommand command) {
    if (m_owner)
        return m_owner->RunItemCommand(std::move(command));
    // Runs before the undo state is saved, so that the state includes the change.
    command.run(GetDocument());
    if (m_defersItemUndo)
        m_deferredCommands.push_back(std::move(command));
    else
        GetDocument().SaveUndo(command.undoLabel);
}

void CObjPropertySheet::Prepare() {
    constexpr QPoint kCascade(20, 20);
    CsPropertySheet::Prepare();
    // After the base class, so that this position stands: an owner at (100, 80) puts the sheet at
    // (120, 100).
    if (m_owner)
        move(m_owner->pos() + kCascade);
}

std::optional<CSize> CObjPropertySheet::GetSavedWindowSize() const {
    const CSize saved(ReadRegistryDword(kSettingsKey, kWidthSetting, 0),
                      ReadRegistryDword(kSettingsKey, kHeightSetting, 0));
    // A setting that is missing reads as 0, and one such side is enough to drop the saved size:
    // 400 by 0 gives none.
    return saved.cx >= 1 && saved.cy >= 1 ? std::optional(saved) : std::nullopt;
}

void CObjPropertySheet::SaveWindowSize(CSize size) {
    WriteRegistryDword(kSettingsKey, kWidthSetting, size.cx);
    WriteRegistryDword(kSettingsKey, kHeightSetting, size.cy);
}

} // namespace kavina
