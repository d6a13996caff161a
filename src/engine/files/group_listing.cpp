/*
 * Opens a layout just to read which columns its groups are made by, then empties the document
 * again. GetGroupy runs the open, ListGroups walks the sections for group headers, and GetSortItem
 * names the column behind each one. The flags in the document's file state carry the outcome over
 * to the next open.
 */
#include "engine/files/group_listing.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/open_document.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "engine/model/section_rules.h"
#include "objects/field/field.h"
#include "objects/items/item_array.h"
#include "platform/data/sql/tokens.h"
#include "platform/values/scope.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

/// Empty for a group that is not made by a column.
CString GetSortItem(const CoSekce& header, GroupNames names) {
    const CiProm* item = header.GetGroupField() ? header.GetGroupField()->GetBoundItem() : nullptr;
    if (!item || !item->dataSet)
        return {};
    const CsDaoFieldInfo column = item->dataSet->GetFieldInfo(item->fieldIndex);
    const SqlDialect dialect = item->dataSet->GetDialect();
    const bool quoted = names == GroupNames::Quoted;
    // A column without a known source table and field, such as a computed one, goes by its own
    // name alone.
    if (column.sourceTable.IsEmpty() || column.sourceField.IsEmpty())
        return quoted ? QuoteSqlReference(column.name, dialect) : column.name;
    return quoted
               ? QuoteSqlName(column.sourceTable, dialect) + '.' + QuoteSqlName(column.sourceField, dialect)
               : column.sourceTable + '.' + column.sourceField;
}

CString ListGroups(const ClSekce& sections, GroupNames names) {
    CsList<CString> sortItems;
    const CoSekce* previous = nullptr;
    for (const auto& section : sections) {
        if (section->GetKind() != enSectionKind::GroupHeader)
            continue;
        // Several header sections of one group give one item: headers of groups A, A, B make two.
        // The comparison is with the last header seen, so sections of other kinds in between do
        // not matter.
        if (!previous || !HasSameKindAndGroup(*section, *previous))
            sortItems.Add(GetSortItem(*section, names));
        previous = section.get();
    }
    return CsText::Join(sortItems, ", ");
}

} // namespace

std::optional<CString> GetGroupy(CRpDoc& document, const CString& path, GroupNames names) {
    CsFileState& file = document.File();
    // Both flags are cleared before the open, so what they say afterwards comes from this call and
    // not from an earlier one.
    file.updateCancelled = file.groupsListed = false;
    // They are for the open that follows.
    const CsScopedValue keepWidths(document.Host().dynamicWidths, nullptr);
    if (!OnOpenDocument(document, path))
        return std::nullopt;

    // The list has to be built before DeleteContents, which takes away the sections it is read
    // from.
    const CString groups = ListGroups(document.Layout().Sections(), names);
    document.DeleteContents();
    document.Items().DeleteAll();
    document.Data().CloseDataSets();
    // Set at the very end, so a failed open leaves it false.
    file.groupsListed = true;
    return groups;
}

} // namespace kavina
