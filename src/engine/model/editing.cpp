#include "engine/model/editing.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/summary/summary_sheet.h"
#include "formula/named_formula.h"
#include "objects/field/field.h"
#include "objects/items/item_array.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

bool DependsOn(const CsCondition& condition, int item) {
    return condition.enabled && condition.item == item;
}

bool Prints(const CoObj& object, int item) {
    if (const auto* field = dynamic_cast<const CoField*>(&object))
        return field->GetItem() == item;
    const auto* text = dynamic_cast<const CoText*>(&object);
    return text && text->TextSettings().hasFields &&
           std::ranges::any_of(text->Fields(), [&](const auto& field) { return field->GetItem() == item; });
}

void NoteUses(CoObj& object, int item, CsItemUsage& usage) {
    const bool prints = Prints(object, item);
    const bool depends = DependsOn(object.Condition(), item);
    if (prints)
        usage.report += FormatText("V poli %d \r\n", object.GetId());
    if (depends)
        usage.report += FormatText(u8"V obj %d podmínka\r\n", object.GetId());
    if (prints || depends)
        usage.objects.push_back(&object);
}

} // namespace

void SetPaperColor(CRpDoc& document, COLORREF color) {
    document.PageSetup().paperColor = color;
    document.SetModifiedFlag();
    document.UpdateAllViews();
}

void ApplySummarySheet(CRpDoc& document, const tsSummarySheet& sheet) {
    sheet.StoreTo(document.Summary(), document.Properties().repUseDecimal);
    document.SetModifiedFlag();
    document.SaveUndo(tsSummarySheet::kUndoLabel);
}

int AddLocalVariable(CRpDoc& document, const CString& name) {
    CiProm variable = CiProm::LocalVariable(name);
    if (name.IsEmpty() || document.Items().FindKey(variable.key) >= 0)
        return -1;
    document.SetModifiedFlag();
    return document.Items().Add(std::move(variable));
}

bool DeleteItem(CRpDoc& document, int item) {
    CaProm& items = document.Items();
    const ItemKind kind = items.GetKind(item);
    if ((kind != ItemKind::LocalVariable && kind != ItemKind::Formula) || items[item].transient)
        return false;
    const CiVzorec* formula = items[item].formula;
    items.Remove(item);
    document.Formulas().RemoveAndDelete(formula);
    for (CoObj* object : document.Layout().GetObjects())
        object->SetSampleContent();
    document.SetModifiedFlag();
    document.UpdateAllViews();
    return true;
}

CsItemUsage FindItemUsage(const CRpDoc& document, int item) {
    CsItemUsage usage;
    for (const auto& section : document.Layout().Sections()) {
        if (DependsOn(section->Settings().condition, item))
            usage.report += FormatText(u8"V sekci %s podmínka\r\n", section->Settings().caption);
        for (const auto& object : section->GetObjects())
            NoteUses(*object, item, usage);
    }
    return usage;
}

} // namespace kavina
