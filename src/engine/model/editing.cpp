/*
 * Carries out changes that reach beyond one object: the paper colour, the summary sheet, and the
 * adding, storing, renaming and deleting of local variables and formulas. Renaming and deleting
 * end in FollowKeyChange, which puts the new key wherever formulas, texts, QR codes and value
 * lists mention the old one. A formula that gets a new text goes through SetFormulaText, which
 * compiles and binds it and rebuilds the fields that show it. Requests for items are checked
 * before the document is touched, so a refusal leaves it as it was.
 */
#include "engine/model/editing.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/summary/summary_sheet.h"
#include "formula/compiler.h"
#include "formula/field_reference.h"
#include "objects/field/field.h"
#include "objects/field/value_list.h"
#include "objects/items/item_array.h"
#include "objects/qr/qr_code.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

bool DependsOn(const CsCondition& condition, int item) {
    return condition.enabled && condition.item == item;
}

// A text counts when a field inside it shows the item; those fields are looked at only while
// `hasFields` is set.
bool Prints(const CoObj& object, int item) {
    if (const auto* field = dynamic_cast<const CoField*>(&object))
        return field->GetItem() == item;
    const auto* text = dynamic_cast<const CoText*>(&object);
    return text && text->TextSettings().hasFields &&
           std::ranges::any_of(text->Fields(), [&](const auto& field) { return field->GetItem() == item; });
}

// An object that both prints the item and has a condition on it gets two report lines but one
// entry in `objects`.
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

/// The parts come first.
void VisitWithParts(CoObj& object, const std::function<void(CoObj&)>& visit) {
    object.ForEachChild([&](CoObj& part) { VisitWithParts(part, visit); });
    visit(object);
}

/// Needed once its formula has been bound anew, or is gone.
void RebuildFieldsOf(CRpDoc& document, int item) {
    const auto rebuild = [item](CoObj& object) {
        if (auto* field = dynamic_cast<CoField*>(&object); field && field->GetItem() == item)
            field->RebuildAggregateFields();
    };
    // `GetObjects` gives what lies in the sections but not the sections themselves, so these need
    // a loop of their own.
    for (const auto& section : document.Layout().Sections())
        VisitWithParts(*section, rebuild);
    for (CoObj* object : document.Layout().GetObjects())
        VisitWithParts(*object, rebuild);
}

/// The text is known to compile.
void SetFormulaText(CRpDoc& document, int item, const CString& text) {
    // Needs an item that has a formula. The order counts: compiling works on the new text, binding
    // on the compiled formula, and the fields are rebuilt from the bound one.
    CiVzorec& formula = *document.Items()[item].formula;
    formula.SetText(text);
    CompileFormula(formula);
    formula.Bind(document);
    RebuildFieldsOf(document, item);
}

bool IsOwnItem(const CaProm& items, int item) {
    const ItemKind kind = items.GetKind(item);
    return (kind == ItemKind::LocalVariable || kind == ItemKind::Formula) && !items[item].transient;
}

// To be called when the item list already holds the new key, because the formulas are bound to the
// document again here.
void FollowKeyChange(CRpDoc& document, const CString& key, const CString& newKey) {
    const CaProm& items = document.Items();
    for (int item = 0; item < items.GetSize(); ++item) {
        const CiVzorec* formula = IsOwnItem(items, item) ? items[item].formula : nullptr;
        if (formula && formula->GetText().Contains(MakeFieldReference(key)))
            SetFormulaText(document, item, RenameReferences(formula->GetText(), key, newKey));
    }
    for (CoObj* object : document.Layout().GetObjects()) {
        RenameReferences(*object, key, newKey);
        object->SetSampleContent();
    }
    document.SetModifiedFlag();
    document.UpdateAllViews();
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
    // Comes last, so that the undo state includes the changes.
    document.SaveUndo(tsSummarySheet::kUndoLabel);
}

int AddLocalVariable(CRpDoc& document, const CString& name) {
    // Built before the checks, since the key that must still be free is taken from the finished
    // variable.
    CiProm variable = CiProm::LocalVariable(name);
    if (name.IsEmpty() || document.Items().FindKey(variable.key) >= 0)
        return -1;
    document.SetModifiedFlag();
    return document.Items().Add(std::move(variable));
}

bool DeleteItem(CRpDoc& document, int item) {
    CaProm& items = document.Items();
    if (!IsOwnItem(items, item))
        return false;
    // A copy, because the old key and the formula pointer are needed after the removal.
    const CiProm deleted = items[item];
    items.Remove(item);
    document.Formulas().RemoveAndDelete(deleted.formula);
    RebuildFieldsOf(document, item);
    // The index still has an entry after `Remove`; its key takes the place of the deleted one in
    // texts and formulas.
    FollowKeyChange(document, deleted.key, items[item].key);
    return true;
}

bool RenameItem(CRpDoc& document, int item, const CString& name) {
    CaProm& items = document.Items();
    if (!IsOwnItem(items, item) || name.IsEmpty())
        return false;
    CiProm renamed = items[item];
    // The new key goes into the copy and the old one comes out, so the list is unchanged if the
    // name is refused.
    const CString key = std::exchange(renamed.key, MakeItemKey(renamed.kind, name));
    // The key found may be the item's own: renaming to the present name succeeds with nothing to
    // do, while the name of another item gives false.
    if (items.FindKey(renamed.key) >= 0)
        return renamed.key == key;
    renamed.label = name;
    // The copy points to the same formula as the item in the list, so this takes effect at once
    // and has to wait until the name is accepted.
    if (renamed.formula)
        renamed.formula->SetName(name);
    items.Replace(item, renamed);
    FollowKeyChange(document, key, renamed.key);
    return true;
}

int StoreFormula(CRpDoc& document, int item, const CString& name, const CString& text) {
    CaProm& items = document.Items();
    const CString key = MakeItemKey(ItemKind::Formula, name);
    const int namesake = items.FindKey(key);
    auto formula = std::make_unique<CiVzorec>(name, text);
    // Compiling a trial formula finds a bad text before the stored one is overwritten. Storing
    // item 4 under its own name passes; item 7 or a new item under that name is refused.
    if (name.IsEmpty() || (namesake >= 0 && namesake != item) || !CompileFormula(*formula))
        return -1;
    if (item < 0)
        item = items.Add(CiProm::Formula(name, document.Formulas().Add(std::move(formula))));
    else if (!IsOwnItem(items, item) || !items[item].formula)
        return -1;
    SetFormulaText(document, item, text);
    // An item just added finds its own key here and stays as it is; an existing one may get a new
    // name, and references to it follow.
    RenameItem(document, item, name);
    document.SetModifiedFlag();
    return item;
}

void RenameReferences(CoObj& object, const CString& key, const CString& newKey) {
    VisitWithParts(object, [&](CoObj& part) {
        if (auto* text = dynamic_cast<CoText*>(&part))
            text->TextSettings().source = RenameReferences(text->TextSettings().source, key, newKey);
        if (auto* code = dynamic_cast<CoQRcode*>(&part))
            code->QrValues().RenameReferences(key, newKey);
        if (auto* field = dynamic_cast<CoField*>(&part)) {
            // Edits a copy of the list and sets it back as a whole. `kNoText` marks an entry
            // without a text, so it must not be rewritten.
            CaSezn list = field->GetValueList();
            for (CiSezn& entry : list.items)
                if (entry.listText != CiSezn::kNoText)
                    entry.text = RenameReferences(entry.text, key, newKey);
            field->SetValueList(std::move(list));
        }
    });
}

void ShareSumReset(CoText& text) {
    // The text itself is visited too, after its parts, and merely gets its own value again.
    VisitWithParts(text, [&](CoObj& part) {
        if (auto* inner = dynamic_cast<CoText*>(&part))
            inner->SumReset() = text.SumReset();
    });
}

CsItemUsage FindItemUsage(const CRpDoc& document, int item) {
    CsItemUsage usage;
    for (const auto& section : document.Layout().Sections()) {
        // A section's condition gives a report line but no entry in `objects`, so an item can be
        // in use while that list is empty.
        if (DependsOn(section->Settings().condition, item))
            usage.report += FormatText(u8"V sekci %s podmínka\r\n", section->Settings().caption);
        for (const auto& object : section->GetObjects())
            NoteUses(*object, item, usage);
    }
    return usage;
}

} // namespace kavina
