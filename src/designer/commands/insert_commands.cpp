/*
 * Builds a new designer object of the chosen kind, has the user fill in its properties, and hands
 * it to the select tool for placing. Until then a unique_ptr owns the object on its way from
 * MakeObject through Insert to StartPlacing, so returning early destroys it. CanInsertObject holds
 * the conditions for a kind, and InsertObject does not ask them again.
 */
#include "designer/commands/insert_commands.h"

#include "designer/tools/select_tool.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "objects/barcode/barcode.h"
#include "objects/chart/chart.h"
#include "objects/component/component.h"
#include "objects/picture/logo.h"
#include "objects/picture/picture.h"
#include "objects/qr/qr_code.h"
#include "platform/values/scope.h"

namespace kavina {
namespace {

template <typename T>
std::unique_ptr<T> Make(CRpDoc& document, int width = 0, int height = 0) {
    // The bottom is minus the height: a 373 by 263 barcode gets the rectangle (0, 0, 373, -263).
    // Kinds made without a size start empty and get one from their text in Insert.
    return std::make_unique<T>(CRect(0, 0, width, -height), document);
}

std::unique_ptr<CoObj> MakeSummary(CRpDoc& document) {
    auto field = Make<CoField>(document);
    field->SetSumType(enSumType::Sum);
    return field;
}

std::unique_ptr<CoObj> MakeObject(CRpDoc& document, NewObject kind) {
    switch (kind) {
    case NewObject::Field: return Make<CoField>(document);
    case NewObject::Summary: return MakeSummary(document);
    case NewObject::Text: return Make<CoText>(document);
    case NewObject::Barcode: return Make<CoKod>(document, 373, 263);
    case NewObject::QrCode: return Make<CoQRcode>(document, 200, 200);
    case NewObject::Picture: return Make<CoObraz>(document, 300, 200);
    case NewObject::Chart: return Make<CoGraf>(document, 400, 200);
    case NewObject::Component: return Make<CoKomp>(document, 925, 475);
    case NewObject::Stamp: return Make<CoStamp>(document, 390, 130);
    case NewObject::Logo: break;
    }
    return Make<CoLogo>(document, 300, 200);
}

bool AskForProperties(CRpView& view, CoObj& object) {
    object.SetShown(false);
    view.SelectNewObject(object);
    // Runs on each way out, so the view does not keep a pointer to an object that a refusal is
    // about to destroy.
    const CsScopeExit forget([&] { view.Select(nullptr); });
    const bool accepted = view.EditObjectProperties(true);
    object.SetShown(true);
    // The cast matches summaries too: a field without an item counts as refused even if the sheet
    // was accepted.
    const auto* field = dynamic_cast<const CoField*>(&object);
    return accepted && (!field || field->GetItem() != CoField::kNoItem);
}

void Insert(CRpView& view, std::unique_ptr<CoObj> object, NewObject kind) {
    view.GetContext().tool = ToolKind::Select;
    if (kind != NewObject::Logo && !AskForProperties(view, *object))
        return;
    object->SetSampleContent();
    // These three kinds are CoText underneath, which is what makes the static_cast valid.
    if (kind == NewObject::Field || kind == NewObject::Summary || kind == NewObject::Text) {
        object->FitSizeToText(&view);
        static_cast<CoText&>(*object).ApplyPendingFits();
    }
    view.GetSelectTool().StartPlacing(std::move(object));
}

} // namespace

bool CanInsertObject(const CRpView& view, NewObject kind) {
    const CRpDoc& document = view.GetDocument();
    // Summaries and charts need a standard report. The logo skips the sheet in Insert, so it does
    // without the dialog.
    const bool needsRecords = kind == NewObject::Summary || kind == NewObject::Chart;
    return !document.Layout().Sections().IsEmpty() &&
           (!needsRecords || document.GetReportKind() == ReportKind::Standard) &&
           (kind == NewObject::Logo || view.GetContext().dialogs.editProperties);
}

void InsertObject(CRpView& view, NewObject kind) {
    Insert(view, MakeObject(view.GetDocument(), kind), kind);
}

void InsertText(CRpView& view, const CString& text) {
    auto object = Make<CoText>(view.GetDocument());
    object->TextSettings().source = text;
    Insert(view, std::move(object), NewObject::Text);
}

} // namespace kavina
