/*
 * Stores what a host tells a document before or during a run: conditions, callbacks, margins,
 * pictures and print options. Most functions only write to the document's host settings, page
 * setup or data binding, where the engine reads them later. Callbacks are moved in and replace the
 * one before. Pointers to pictures and column widths are kept as they are, so what they point to
 * must live as long as the document uses it.
 */
#include "kavina/document_setters.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"

namespace kavina {
namespace {

/// In layout units.
int MarginShift(std::int16_t millimetres) {
    constexpr int kLargestShift = 200;
    constexpr int kUnitsPerMillimetre = 10;
    // A shift beyond the limit is dropped, not cut: 200 gives 2000 units, -5 gives -50, and 201
    // gives 0.
    return std::abs(millimetres) <= kLargestShift ? millimetres * kUnitsPerMillimetre : 0;
}

} // namespace

void RpSQLWhere(CRpDoc* document, const CString& table, const CString& condition, int mode) {
    document->Data().AddSqlWhere(table, condition, mode);
}

std::vector<SqlWhere> RpGetFailedConditions(const CRpDoc* document) {
    std::vector<SqlWhere> failed;
    // Copied into the public type, so the result stays valid when the document changes.
    for (const SqlCondition& condition : document->Data().GetFailedConditions())
        failed.push_back({condition.table, condition.condition});
    return failed;
}

void RpSetQueryMap(CRpDoc* document, CMapStringToString* first, const CMapStringToString* second) {
    // `second` may be null and is passed on as it is; without `first` the call does nothing.
    if (document && first)
        document->Data().QueryMap().SetHostMap(*first, second);
}

void RpSetDynamic(CRpDoc* document, int* widths) {
    // The address is kept, not the numbers, so the array must outlive its use by the document.
    document->Host().dynamicWidths = widths;
}

void RpSetFindNamePtr(CRpDoc* document,
                      std::function<bool(const CString&, const CString&, CString&)> callback) {
    if (document)
        document->Host().callbacks.findName = std::move(callback);
}

void RpAddCustomReport(CRpDoc* document, std::function<bool()> callback) {
    document->Host().callbacks.addCustomReport = std::move(callback);
}

bool RpSetProm(CRpDoc* document, const CString& name, const COleVariant& value) {
    return SetPromValue(*document, name, value);
}

void RpSetJob(CRpDoc* document, std::int16_t copies, std::int16_t top, std::int16_t left,
              std::int16_t bottom) {
    // The hook may call this from a preview, where the page is in print units.
    const auto shift = [&](std::int16_t millimetres) {
        return document->GetModes().ScaleLength(MarginShift(millimetres), ScaleMode::Print);
    };
    CsPageSetup& page = document->PageSetup();
    // The shifts are added to the present margins, so a second call with the same values moves the
    // page again.
    page.dolniOkraj += shift(bottom);
    page.horniOkraj += shift(top);
    page.levyOkraj += shift(left);
    // `pravyOkraj` loses what `levyOkraj` gains, so that their sum stays the same. Before scaling,
    // a `left` of 5 turns 100 and 100 into 150 and 50.
    if (page.typSestavy == ReportKind::Envelope)
        page.pravyOkraj -= shift(left);
    // The margins have no such special value; 0 leaves them alone.
    if (copies != kKeepJobValue)
        page.kopie = copies;
}

void RpGetDocPropertyInit(CRpDoc* document,
                          std::function<void(const CString&, const COleVariant&)> callback) {
    document->Host().callbacks.documentProperty = std::move(callback);
}

void RpSetLogo(CRpDoc* document, int kind, const CsGdiplusImage* logo, bool keepProportions) {
    CsCompanyPictures& pictures = document->Host().pictures;
    pictures.logoKind = static_cast<LogoKind>(kind);
    // `kind` comes from the host as a plain number. One outside the range is still stored, but no
    // picture is kept with it.
    const bool known = pictures.logoKind >= LogoKind::Image && pictures.logoKind <= LogoKind::Metafile;
    pictures.logo = known ? logo : nullptr;
    // Whatever was derived from the previous logo must go too, or its played picture or its error
    // would be taken for the new one's.
    pictures.logoMetafile.clear();
    pictures.playedLogo.Clear();
    pictures.playedLogoError = ImageError::None;
    pictures.logoWasRefused = false;
    pictures.logoKeepsProportions = keepProportions;
}

void RpSetLogo(CRpDoc* document, int kind, std::string_view metafile, bool keepProportions) {
    // Resets the whole logo state first. The order matters, since this call also clears
    // `logoMetafile`.
    RpSetLogo(document, kind, static_cast<const CsGdiplusImage*>(nullptr), keepProportions);
    // With any other kind the bytes are ignored, and the document is left without a logo.
    if (kind == static_cast<int>(LogoKind::Metafile))
        document->Host().pictures.logoMetafile = metafile;
}

void RpSetStamp(CRpDoc* document, const CsGdiplusImage* stamp) {
    document->Host().pictures.stamp = stamp;
}

void RpSetWord(CRpDoc* document, bool interactive, bool doNotShow, int engineOption) {
    document->Host().word = {interactive, doNotShow, engineOption};
}

void RpSetDupplex(CRpDoc* document, int mode) {
    // A number outside the range is ignored, and the earlier setting stays.
    if (const auto duplex = static_cast<Duplex>(mode);
        duplex >= Duplex::PrinterDefault && duplex <= Duplex::Horizontal)
        document->PrintOptions().duplex = duplex;
}

void RpSetPrnInf(CRpDoc* document, std::function<void(_tagPrnInfo&)> callback) {
    if (document)
        document->Host().callbacks.printInfo = std::move(callback);
}

bool RpSetTranslate(CRpDoc* document, std::function<CString(const CString&, const CString&)> translate) {
    if (document)
        document->Host().callbacks.translate = std::move(translate);
    return document != nullptr;
}

} // namespace kavina
