/*
 * Manages the fields that a text names in its source as "<:key:>". Load gathers one working copy
 * per item from the selected texts, Edit replaces a copy and remembers its item, and Store brings
 * a text's own fields in line with its source. A text's own unedited field wins over the working
 * copy, so texts that format the same item differently keep their formats.
 */
#include "designer/pages/embedded_fields.h"

#include "designer/pages/field_page.h"
#include "designer/pages/format_page.h"
#include "formula/field_reference.h"
#include "objects/items/item_array.h"

namespace kavina {
namespace {

CoField* FindField(const ClField& fields, int item) {
    const auto found = std::ranges::find(fields, item, &CoField::GetItem);
    return found == fields.end() ? nullptr : found->get();
}

// A field with no bound item has no key to look for and counts as not named.
bool IsNamedIn(const CString& source, const CoField& field) {
    return field.GetBoundItem() && source.Contains(MakeFieldReference(field.GetBoundItem()->key));
}

} // namespace

std::optional<CsEmbeddedReference> FindReferenceAt(const CaProm& items, const CString& text, int caret) {
    constexpr int kBracket = 2;
    // The search covers openings that start at or before the caret, which is why a caret just in
    // front of "<:" still counts.
    const std::size_t opening = text.View().rfind("<:", caret);
    if (opening == std::string_view::npos)
        return std::nullopt;
    const int begin = static_cast<int>(opening);
    const int closing = text.Find(":>", begin + kBracket);
    // In "A <:x:> B" the opening is at 2 and the closing at 5. Carets 2 to 6 find the reference;
    // at 7 the caret is already behind it.
    if (closing < 0 || closing + kBracket <= caret)
        return std::nullopt;
    const int item = items.FindKey(text.Mid(begin + kBracket, closing - begin - kBracket));
    return item < 0 ? std::nullopt : std::optional(CsEmbeddedReference{begin, closing + kBracket, item});
}

void CsEmbeddedFields::Load(const CoText& text) {
    // When several texts hold a field for the same item, the first one loaded supplies the copy.
    for (const auto& field : text.Fields())
        if (!FindField(m_fields, field->GetItem()))
            m_fields.Add(RuntimeCopyOf(*field));
}

void CsEmbeddedFields::Store(CoText& text, const CString& source) const {
    ClField& own = text.Fields();
    // Runs backwards so that taking a field out does not shift those still to be visited. Edited
    // fields go too, and the next loop puts their new version in if the source names them.
    for (int index = own.GetCount() - 1; index >= 0; --index)
        if (!IsNamedIn(source, own[index]) || m_editedItems.contains(own[index].GetItem()))
            own.Take(&own[index]);
    for (const auto& field : m_fields) {
        if (!IsNamedIn(source, *field) || FindField(own, field->GetItem()))
            continue;
        CoField& added = own.Add(CloneOf(*field));
        // The parent is set before the aggregates are rebuilt, so that they are built for a field
        // already in its text.
        added.SetParentText(text);
        added.RebuildAggregateFields();
    }
}

std::optional<int> CsEmbeddedFields::Edit(CObjPropertySheet& owner, int item) {
    const CoField* known = FindField(m_fields, item);
    // Editing works on a separate copy, so cancelling leaves m_fields untouched.
    auto field = known ? RuntimeCopyOf(*known) : owner.MakeWorkingField(item);
    CObjPropertySheet sheet(LoadResString(StringId::EmbeddedField), owner);
    sheet.SetSingleObject(owner.GetSingleObject());
    CFieldDlg source(sheet, AggregateFormulas::Allowed);
    CCisloDlg format(sheet);
    if (!sheet.EditWorkingCopy(*field, {&source, &format}) || !field->GetBoundItem())
        return std::nullopt;
    // The user may have switched to another item in the sheet. The copy of the chosen item is then
    // replaced, and that of the original one stays.
    const int chosen = field->GetItem();
    m_fields.Take(FindField(m_fields, chosen));
    m_fields.Add(std::move(field));
    m_editedItems.insert(chosen);
    return chosen;
}

} // namespace kavina
