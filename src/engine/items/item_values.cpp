/*
 * Works out what an item is worth at the moment of the call. GetItemValue chooses by kind: a
 * column is read from its data set, a formula is evaluated, and a variable goes through
 * EvaluateProm, which applies a rule, asks the host or falls back on the label. Values are worked
 * out anew on each call unless they have been fixed: FixValue stores one in the item and changes
 * its id, after which no rule applies. SetPromValue uses the same means for the host's own values.
 * The remaining functions derive report names, the tax date and VAT percentages from the
 * document's state and current records.
 */
#include "engine/items/item_values.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/document_observer.h"
#include "engine/files/file_state.h"
#include "engine/model/host_settings.h"
#include "engine/model/run_state.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "formula/dual_currency.h"
#include "formula/functions.h"
#include "formula/named_formula.h"
#include "objects/items/item_array.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/variants.h"

#include <algorithm>
#include <utility>

namespace kavina {
namespace {

/// The ids of the predefined variables that have a rule here.
enum ComputedVariable {
    // These ids must equal those in the list of predefined variables, from which the items get
    // them; "Strana" has 2 in both. A change on one side only would part a variable from its rule.
    kStrana = 2,
    kSzDPH1 = 36,
    kSzDPH2 = 37,
    kJePlatce = 44,
    kNeniPlatce = 45,
    kEuroDualKurz = 68,
    kSymbolMenyTuz = 69,
    kSymbolMenyMez = 70,
    kSymbolMenyTuzDual = 71,
    kSymbolMenyMezDual = 72,
    kEuroDualVeta = 76,
    kSzDPH3 = 77,
};

// Names as SetPromValue receives them, without "#". The member pointers let one loop write
// whichever text belongs to the name.
constexpr std::pair<std::string_view, CString CsReportTexts::*> kReportTexts[] = {
    {"ReportName", &CsReportTexts::reportName},
    {"ReportKey", &CsReportTexts::reportKey},
    {"ReportGroup", &CsReportTexts::reportGroup},
    {"CallerName", &CsReportTexts::callerName},
};

/// Purchase prices: columns of any table, and columns of particular ones.
constexpr std::string_view kPurchaseColumns[] = {
    "NakupC", "NakupDPH", "NakupCM", "CMKodNC", "VNakup", "KcCZisk",   "KcVCN",       "KcVNCr",
    "KcVCS",  "KcVCP",    "KcNakup", "VNC",     "PNakup", "NakupCpol", "KcCelkemPoh", "KcCelkemPoh1"};
// Whole keys, for columns such as "KcCelkem" whose name alone does not tell that they hold a
// purchase price.
constexpr std::string_view kPurchaseKeys[] = {"qSKMV.KcCelkem",
                                              "qSKMP.KcCelkem",
                                              "qSKZkarVN.KcCelkem",
                                              "qSKzCeny.KcCelkem",
                                              "qSKMV.SKzPoh1.KcCelkem",
                                              "qSKMV.SKzPoh.KcCelkem",
                                              "qSKlist.Kc0",
                                              "qSKlist.Kc1",
                                              "qSKlist.Kc2",
                                              "qSKlist.Kc3",
                                              "qSKlist.KcDPH1",
                                              "qSKlist.KcDPH2",
                                              "qSKlist.KcDPH3",
                                              "qSKlist.KcCelkem",
                                              "qCheckTxtPol.KcJedn",
                                              "qCheckTxtPol.Kc",
                                              "qCheckTxtPol.RelSzDPH",
                                              "qCheckTxtPol.KcDPH",
                                              "qSKPPpol.KcSum",
                                              "qSKPPpol.KcDPH1",
                                              "qSKPPpol.KcDPH2",
                                              "qSKPPpol.KcDPH3",
                                              "qSKPPpol.KcCelkem",
                                              "qSKPPpol.KcJedn",
                                              "qSKPPpol.Sleva",
                                              "qSKPPpol.Kc",
                                              "qSKPPpol.RelSzDPH",
                                              "qSKPPpol.KcDPH"};

COleVariant ReadColumn(const CRpRecordset* dataSet, int index) {
    if (!dataSet || index < 0 || !dataSet->HasValues())
        return COleVariant::Null();
    // A value that cannot be read is no empty value: the failure ends the run.
    return dataSet->GetFieldValue(index);
}

// A missing column gives a negative index, which the other overload turns into null. Callers
// therefore cannot tell a missing column from an empty one.
COleVariant ReadColumn(const CRpRecordset* dataSet, const CString& name) {
    return dataSet && dataSet->HasValues() ? ReadColumn(dataSet, dataSet->FindField(name))
                                           : COleVariant::Null();
}

bool IsPurchasePrice(const CiProm& item) {
    constexpr int kPurchase = 1;
    constexpr int kPurchaseAgendas[] = {8, 9};

    const std::string_view key = item.key.View();
    // Takes the part after the last full stop. Without one, npos + 1 wraps to 0 and the whole key
    // counts as the column. "qSKMV.SKzPoh1.KcCelkem" gives "KcCelkem", which is not among the
    // columns, but the full key is listed.
    const std::string_view column = key.substr(key.rfind('.') + 1);
    if (column != "PohKc")
        return std::ranges::count(kPurchaseColumns, column) > 0 || std::ranges::count(kPurchaseKeys, key) > 0;

    const char* agenda = key == "qSKZkarVN.PohKc" || key == "qSKZpohyb.PohKc" ? "RelAg" : "RelSKZpAg";
    // Decided by the current record: "RelOP" of 1, or an agenda of 8 or 9. The same column can
    // thus be hidden in one record and shown in the next.
    return VariantToLong(ReadColumn(item.dataSet, "RelOP")) == kPurchase ||
           std::ranges::count(kPurchaseAgendas, VariantToLong(ReadColumn(item.dataSet, agenda))) > 0;
}

// The value goes both ways: callers put in the tax date or the label, and the host replaces it
// with its answer. False also stands for a host that has set no callback.
bool AskHost(const CRpDoc& document, int id, COleVariant& value) {
    const auto& ask = document.Host().callbacks.predefinedVariable;
    return ask && ask(id, value);
}

COleVariant GetVatRate(const CRpDoc& document, int id) {
    COleVariant value = ReadTaxDate(document.Data());
    AskHost(document, id, value);
    return value;
}

// Without a tax date the host is not asked. The answer is then no only if there is a current main
// record with a "Datum" column, and yes otherwise.
bool IsVatPayer(const CRpDoc& document, int id) {
    const CRpRecordset* main = document.Data().GetMainDataSet();
    COleVariant value = ReadTaxDate(document.Data());
    // Only a record whose date is missing says no; without such a column or a record nothing is known.
    if (value.IsEmptyOrNull())
        return !main || !main->HasValues() || main->FindField("Datum") < 0;
    // A host that gives no answer leaves the company a payer.
    return !AskHost(document, id, value) || VariantToBool(value);
}

// The original id is overwritten, so the item cannot go back to its rule afterwards.
COleVariant FixValue(CiProm& item, COleVariant value) {
    item.predefinedId = CiProm::kFixedValue;
    return item.value = std::move(value);
}

COleVariant EvaluateProm(const CRpDoc& document, CiProm& item) {
    switch (const int id = item.predefinedId) {
    case CiProm::kFixedValue: return item.value;
    // Not fixed, because the number of pages can differ at the next evaluation.
    case kStrana: return document.Pages().GetCount();
    case kSzDPH1:
    case kSzDPH2:
    case kSzDPH3: return GetVatRate(document, id);
    // Fixed at the first evaluation: the record that is current then decides for the later ones
    // too, and the host is not asked again for this item.
    case kJePlatce: return FixValue(item, IsVatPayer(document, id));
    case kNeniPlatce: return FixValue(item, !IsVatPayer(document, id));
    case kEuroDualKurz: return GetEuroRateText(document.GetEuroDual());
    case kSymbolMenyTuz:
    case kSymbolMenyMez: return GetHomeCurrencySymbol(id == kSymbolMenyMez);
    case kSymbolMenyTuzDual:
    case kSymbolMenyMezDual: return GetEuroSymbol(document.GetEuroDual(), id == kSymbolMenyMezDual);
    case kEuroDualVeta: return GetEuroRateSentence(document.GetEuroDual());
    default:
        // In a host run an unanswerable variable prints as empty text; elsewhere its label stands
        // in for the value.
        if (id <= 0 || !document.Host().callbacks.predefinedVariable)
            return document.IsHostRun() ? CString() : item.label;
        COleVariant value = item.label;
        // A callback that declines leaves a visible mark in the output, such as
        // "!!PromID.h!!#Firma" for the variable "Firma".
        return AskHost(document, id, value) ? value : "!!PromID.h!!" + item.key;
    }
}

} // namespace

COleVariant GetItemValue(CRpDoc& document, CiProm& item, IAggregateSource* aggregates) {
    switch (item.kind) {
    case ItemKind::Field:
        // Hiding is tested first, so a hidden price is not read at all.
        return document.Host().hideNakCeny && IsPurchasePrice(item)
                   ? COleVariant::Null()
                   : ReadColumn(item.dataSet, item.fieldIndex);
    case ItemKind::Formula: try { return item.formula->Evaluate(document, aggregates);
        } catch (const CsFormulaTextTooLong& error) {
            // The exchange sets the flag and returns its former state, so an overrun of the texts
            // together is noted once in a run. For a single formula's text the flag is not touched
            // and the problem is passed on each time.
            if (!error.IsTogether() || !std::exchange(document.Run().textBoundNoted, true))
                NoteRunProblem(document, {.kind = error.IsTogether() ? RunProblemKind::FormulaTextsTooLong
                                                                     : RunProblemKind::FormulaTextTooLong,
                                          .formula = error.GetFormula()});
            // The run goes on with an empty value. Other exceptions from the evaluation are not
            // caught here.
            return COleVariant::Null();
        }
    case ItemKind::LocalVariable:
    case ItemKind::Predefined: return EvaluateProm(document, item);
    default: return item.label;
    }
}

bool SetPromValue(CRpDoc& document, const CString& name, const COleVariant& value) {
    // The text is stored even if the layout lacks the variable, in which case the function still
    // returns false.
    for (const auto& [textName, text] : kReportTexts)
        if (name.View() == textName)
            document.Host().texts.*text = VariantToString(value);
    const int index = document.Items().FindKey('#' + name);
    if (index >= 0)
        FixValue(document.Items()[index], value);
    return index >= 0;
}

CString GetReportName(const CRpDoc& document) {
    // Reads the stored value and applies no rule, so a name that only the host's callback would
    // supply is not seen.
    const int index = document.GetItems().FindKey("#ReportName");
    return index >= 0 ? VariantToString(document.GetItems()[index].value) : CString();
}

CString GetReportTitle(const CRpDoc& document) {
    for (const CString& name : {GetHostEnvironment().reportName, GetReportName(document)})
        if (!name.IsEmpty())
            return name;
    return RemoveFileExtension(GetFileNameOfPath(document.File().layoutPath, true));
}

void SetTitleFromReportName(CRpDoc& document) {
    const CString name = GetReportName(document);
    document.File().title = name.IsEmpty() ? document.File().layoutPath : name;
    // Comes after the assignment, so that observers find the new title.
    document.Notify(&IDocumentObserver::OnFileStateChanged);
}

COleVariant ReadTaxDate(const CsDataBinding& data) {
    // A missing "DatZdPln" column gives null just as an empty one does, so both lead to "Datum".
    const COleVariant date = ReadColumn(data.GetMainDataSet(), "DatZdPln");
    return date.IsEmptyOrNull() ? ReadColumn(data.GetMainDataSet(), "Datum") : date;
}

std::optional<double> ReadVatPercent(const CsDataBinding& data, const CString& table,
                                     const CString& rateColumn) {
    const CString column = rateColumn.EqualsNoCase("RelFcSzDPH")  ? "ProcentoDPH2"
                           : rateColumn.EqualsNoCase("RelSzDPHS") ? "ProcentoDPHS"
                                                                  : "ProcentoDPH";
    const CString source = data.QueryMap().GetQueryName(table);
    // Several data sets may share the source. One without a current record, or whose percentage is
    // not of type R8, is passed over and the search goes on.
    for (const auto& dataSet : data.GetDataSets()) {
        if (!dataSet->GetSource().EqualsNoCase(source))
            continue;
        if (const COleVariant percent = ReadColumn(dataSet.get(), column); percent.GetType() == VarType::R8)
            return percent.ToDouble();
    }
    return std::nullopt;
}

} // namespace kavina
