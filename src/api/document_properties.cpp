/*
 * Sets a document's properties by name, for hosts that pass a key and a variant.
 * `RpSetDocProperty` finds the key in one table and calls the setter beside it. Some setters write
 * to the document's host settings or its data binding, others to settings that belong to no
 * document, and a few keys start an action and ignore the value.
 */
#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/files/group_listing.h"
#include "engine/model/host_settings.h"
#include "formula/dual_currency.h"
#include "kavina/document_setters.h"
#include "output/job/template_output.h"
#include "toolkit/error_processor.h"
#include "toolkit/host_environment.h"

namespace kavina {
namespace {

template <bool CsHostSettings::*Flag>
void SetFlag(CRpDoc& document, const COleVariant& value) {
    // Null, or a value that cannot be converted, clears the flag instead of leaving it as it was.
    document.Host().*Flag = value.ToBool().value_or(false);
}

template <CString CsHostSettings::*Text>
void SetText(CRpDoc& document, const COleVariant& value) {
    // `GetText` does not convert, so a number passed here empties the setting: 5 gives "" and not
    // "5".
    document.Host().*Text = value.GetText();
}

template <CString HostEnvironment::*Text>
void SetProcessText(CRpDoc&, const COleVariant& value) {
    // Not tied to the document: the value set last holds for the other reports too.
    GetHostEnvironment().*Text = value.GetText();
}

void SetEngine(CRpDoc& document, const COleVariant& value) {
    document.Host().dbEngine = value.ToLong().value_or(0);
}

void SetMapRatio(CRpDoc& document, const COleVariant& value) {
    // Only a double is taken. An integer, a float or a text leaves the ratio unchanged, even where
    // it could be converted.
    if (value.GetType() == VarType::R8)
        document.Host().autoMapaXY = *value.ToDouble();
}

void SetSavedQuery(CRpDoc& document, const COleVariant& value) {
    // A variant that holds no pointer gives null and is ignored. The pointer carries no type, so
    // the caller must match the struct to the key: `tsSavedQuery` here, `tsAgendaQuery` and
    // `_tagEURO_DUAL` in the setters below.
    if (const auto* query = static_cast<const tsSavedQuery*>(value.GetPointer()))
        document.Data().SetSavedQuery(*query, [&](const CString& layout) {
            // Turns the group layout into its field names in quoted form. Without a list the sort
            // items are empty.
            return GetGroupy(document, layout, GroupNames::Quoted).value_or("");
        });
}

void SetAgendaQuery(CRpDoc& document, const COleVariant& value) {
    if (const auto* query = static_cast<const tsAgendaQuery*>(value.GetPointer()))
        document.Data().SetAgendaQuery(*query);
}

void SetEuroDual(CRpDoc&, const COleVariant& value) {
    // Copied into a global, so the host's struct is not needed afterwards, and the change reaches
    // every document.
    if (const auto* settings = static_cast<const _tagEURO_DUAL*>(value.GetPointer()))
        g_EuroDual = *settings;
}

struct Property {
    std::string_view key;
    void (*set)(CRpDoc& document, const COleVariant& value);
};

// The keys are part of the interface to hosts and are compared exactly, with upper and lower case
// distinct. On a duplicate the first entry would win.
constexpr Property kProperties[] = {
    {"HideNakCeny", SetFlag<&CsHostSettings::hideNakCeny>},
    {"ReOpenRep", SetFlag<&CsHostSettings::reOpenRep>},
    {"AddRefVPrTable", SetFlag<&CsHostSettings::addRefVPrTable>},
    {"ChangeEdit", SetFlag<&CsHostSettings::changeEdit>},
    {"SetZalohovatPromtMsg", SetFlag<&CsHostSettings::zalohovatPromtMsg>},
    {"DbOpenedExclusive", SetFlag<&CsHostSettings::dbOpenedExclusive>},
    {"DirDokumenty", SetText<&CsHostSettings::dirDokumenty>},
    {"DirDokumentyFirma", SetText<&CsHostSettings::dirDokumentyFirma>},
    {"DirDokumentyFirmaObrazky", SetText<&CsHostSettings::dirDokumentyFirmaObrazky>},
    {"HesloPDF", SetText<&CsHostSettings::hesloPDF>},
    {"ExportPath", SetText<&CsHostSettings::exportPath>},
    {"FilenameExportExcel", SetProcessText<&HostEnvironment::filenameExportExcel>},
    {"CopyTiskDir", SetProcessText<&HostEnvironment::copyTiskDir>},
    {"ReportName", SetProcessText<&HostEnvironment::reportName>},
    {"dbEngine", SetEngine},
    {"AutoMapaXY", SetMapRatio},
    {"Sql4Rep", SetSavedQuery},
    {"Sql4RepAg", SetAgendaQuery},
    {"EuroDual", SetEuroDual},
    {"ValidaceTxt", [](CRpDoc& document, const COleVariant&) { ValidateTextTemplate(document); }},
    {"ValidaceWord", [](CRpDoc& document, const COleVariant&) { ValidateWordTemplate(document); }},
    {"SetBackgroundEp", [](CRpDoc&, const COleVariant&) { UseBackgroundErrorProcessor(); }},
    {"ResBackgroundEp", [](CRpDoc&, const COleVariant&) { ResetErrorProcessor(); }},
};

} // namespace

bool RpSetDocProperty(CRpDoc* document, const CString& key, const COleVariant& value) {
    if (const auto* found = std::ranges::find(kProperties, key.View(), &Property::key);
        found != std::end(kProperties))
        found->set(*document, value);
    // True also for a key that is not in the table, so the result does not tell a host whether the
    // key is known.
    return true;
}

} // namespace kavina
