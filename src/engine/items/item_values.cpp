#include "engine/items/item_values.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/model/host_settings.h"
#include "formula/named_formula.h"
#include "objects/items/item.h"

namespace kavina {
namespace {

COleVariant ReadColumn(const CRpRecordset* dataSet, int index) {
    if (!dataSet || index < 0 || !dataSet->HasValues())
        return COleVariant::Null();
    try {
        return dataSet->GetFieldValue(index);
    } catch (const CsDaoException&) {
        return COleVariant::Null();
    }
}

COleVariant ReadColumn(const CRpRecordset* dataSet, const CString& name) {
    return dataSet && dataSet->HasValues() ? ReadColumn(dataSet, dataSet->FindField(name))
                                           : COleVariant::Null();
}

COleVariant GetVariableValue(const CRpDoc& document, const CiProm& item) {
    if (item.predefinedId == CiProm::kFixedValue)
        return item.value;
    const auto& askHost = document.Host().callbacks.predefinedVariable;
    if (item.predefinedId > 0 && askHost) {
        COleVariant value = item.label;
        return askHost(item.predefinedId, value) ? value : "!!PromID.h!!" + item.key;
    }
    return document.IsHostRun() ? CString() : item.label;
}

} // namespace

COleVariant GetItemValue(CRpDoc& document, CiProm& item, IAggregateSource* aggregates) {
    switch (item.kind) {
    case ItemKind::Field: return ReadColumn(item.dataSet, item.fieldIndex);
    case ItemKind::Formula: return item.formula->Evaluate(document, aggregates);
    case ItemKind::LocalVariable:
    case ItemKind::Predefined: return GetVariableValue(document, item);
    default: return item.label;
    }
}

COleVariant ReadTaxDate(const CsDataBinding& data) {
    const COleVariant date = ReadColumn(data.GetMainDataSet(), "DatZdPln");
    return date.IsEmptyOrNull() ? ReadColumn(data.GetMainDataSet(), "Datum") : date;
}

std::optional<double> ReadVatPercent(const CsDataBinding& data, const CString& table,
                                     const CString& rateColumn) {
    const CString column = rateColumn.EqualsNoCase("RelFcSzDPH")  ? "ProcentoDPH2"
                           : rateColumn.EqualsNoCase("RelSzDPHS") ? "ProcentoDPHS"
                                                                  : "ProcentoDPH";
    const CString source = data.QueryMap().GetQueryName(table);
    for (const auto& dataSet : data.GetDataSets()) {
        if (!dataSet->GetSource().EqualsNoCase(source))
            continue;
        if (const COleVariant percent = ReadColumn(dataSet.get(), column); percent.GetType() == VarType::R8)
            return percent.ToDouble();
    }
    return std::nullopt;
}

} // namespace kavina
