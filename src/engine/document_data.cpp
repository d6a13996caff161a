/*
 * Carries a report's data settings between the document and its data binding, and turns the
 * binding's columns into items. Each request copies the settings into a context, lets the binding
 * work on it and then takes back what may have changed. Opening rebuilds the item array, while
 * settling the types later only adjusts items in place.
 */
#include "engine/document_data.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/items/field_captions.h"
#include "engine/items/predefined_variables.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "objects/items/item_array.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

// Called after failures too, so the binding decides what the document is left with. The report
// kind is touched only if one was chosen.
void TakeBack(CRpDoc& document, const DataContext& context) {
    document.Host().rootFolder = context.rootFolder;
    document.Host().recordId = context.recordId;
    document.Properties().recID = context.dataKey;
    document.Properties().query = context.query;
    if (context.chosenReportKind)
        document.PageSetup().typSestavy = static_cast<ReportKind>(*context.chosenReportKind);
}

// A text column of size 0 gets the default size; one of size 30 keeps 30, and a column of another
// type keeps even 0. Data set and field index together identify the item later.
CiProm MakeFieldItem(const DataColumn& column) {
    return {.kind = ItemKind::Field,
            .label = column.caption,
            .group = column.table,
            .key = column.key,
            .type = column.type,
            .size =
                column.type == DataType::Text && column.size == 0 ? CiProm::kDefaultTextSize : column.size,
            .hasCaption = column.hasCaption,
            .dataSet = column.dataSet,
            .fieldIndex = column.index,
            .description = column.sourceTable};
}

bool OpenDataSets(CRpDoc& document) {
    DataContext context = MakeDataContext(document);
    const bool opened = document.Data().OpenReportData(context);
    TakeBack(document, context);
    if (!opened && !GetErrorProcessor()->IsInteractive())
        document.Run().valid = false;
    return opened;
}

} // namespace

// The caption function refers to the document, so the context must not outlive it.
DataContext MakeDataContext(const CRpDoc& document) {
    return {.layoutPath = document.File().layoutPath,
            .hostRun = document.IsHostRun(),
            .reopen = document.Host().reOpenRep,
            .findCaption = std::bind_front(GetFieldCaption, std::cref(document)),
            .rootFolder = document.Host().rootFolder,
            .recordId = document.Host().recordId,
            .dataKey = document.Properties().recID,
            .query = document.Properties().query};
}

bool OpenReportData(CRpDoc& document) {
    CaProm& items = document.Items();
    items.DeleteAll();
    if (document.GetUse() != DocumentUse::NoData) {
        // On failure the items stay empty, without even the predefined variables.
        if (!OpenDataSets(document))
            return false;
        for (const DataColumn& column : document.Data().GetColumns())
            items.Add(MakeFieldItem(column));
    }
    AddPredefinedVariables(items);
    return true;
}

void RequeryDataSets(CRpDoc& document) {
    DataContext context = MakeDataContext(document);
    // If this throws, nothing is taken back and the document keeps its previous settings.
    document.Data().RequeryDataSets(context);
    TakeBack(document, context);
}

bool SwitchDatabase(CRpDoc& document, const CString& name) {
    DataContext context = MakeDataContext(document);
    const bool switched = document.Data().SwitchDatabase(name, context);
    TakeBack(document, context);
    return switched;
}

bool SettleColumnTypes(CRpDoc& document) {
    CsDataBinding& data = document.Data();
    CaProm& items = document.Items();
    for (const DataColumn& column : data.SettleColumnTypes())
        for (int index = 0; index < items.GetSize(); ++index)
            if (const CiProm& item = items[index]; item.kind == ItemKind::Field &&
                                                   item.dataSet == column.dataSet &&
                                                   item.fieldIndex == column.index) {
                const CiProm settled = MakeFieldItem(column);
                items[index].type = settled.type;
                items[index].size = settled.size;
            }
    // Asks the data sets themselves; an item adjusted above does not by itself make this true.
    return std::ranges::any_of(data.GetDataSets(),
                               [](const auto& dataSet) { return dataSet->TypesChanged(); });
}

void NotifyPrintInfo(const CRpDoc& document) {
    if (const auto& tellHost = document.Host().callbacks.printInfo) {
        _tagPrnInfo info = document.Data().GetPrintInfo();
        tellHost(info);
    }
}

std::optional<CString> GetFieldCaption(const CRpDoc& document, const CString& table, const CString& column) {
    const auto& findName = document.Host().callbacks.findName;
    if (!findName)
        return FindGridLabel(table, column);
    CString caption;
    // Once the host supplies captions, its refusal is final and the built-in label is not tried.
    return findName(table, column, caption) ? std::optional(caption) : std::nullopt;
}

} // namespace kavina
