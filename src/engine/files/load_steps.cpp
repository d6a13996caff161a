/*
 * Turns what a reader has parsed into a document that can be worked on. The header goes first:
 * page and properties are adjusted on local copies and then stored. Preparing the sections comes
 * later, because it raises the ID counter inside those stored properties, and accepting a header
 * afterwards would overwrite it. The remaining steps work on the sections and objects already in
 * the document.
 */
#include "engine/files/load_steps.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/items/dynamic_fields.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/map_picture.h"
#include "engine/model/page_setup.h"
#include "objects/chart/chart.h"
#include "objects/frame.h"
#include "objects/items/item_array.h"
#include "objects/persistence.h"
#include "platform/values/narrow.h"

#include <algorithm>

namespace kavina {
namespace {

/// 10 km. Even in print units, no sum of coordinates within it overflows.
constexpr std::int64_t kTallestLayout = 100'000'000;

// Sums in 64 bits and widens each bottom before taking its absolute value, so neither the sum nor
// the sign change overflows. A negative bottom counts by its size, and a flat section still adds
// its strip. Exactly 100,000,000 passes.
void CheckHeight(const ClSekce& sections) {
    std::int64_t height = 0;
    for (const auto& section : sections)
        height += std::abs(std::int64_t{section->Pos().bottom}) + CoSekce::kStripHeight;
    if (height > kTallestLayout)
        throw CsMalformedLayout(u8"Sestava má neplatné rozměry sekcí.");
}

// Leaves the counter one above the highest ID in the subtree, or as it was if already higher: from
// 0, IDs 4 and 9 give 5, then 10. An ID at the top of the int range saturates instead of wrapping
// to a negative counter.
void RaiseAboveIds(CoObj& object, int& counter) {
    counter = std::max(counter, Saturate<int>(std::int64_t{object.GetId()} + 1));
    object.ForEachChild([&](CoObj& child) { RaiseAboveIds(child, counter); });
}

/// The oldest files, and hand-written ones, hold IDs but no counter.
void ReserveUsedIds(CRpDoc& document) {
    int& counter = document.Properties().selIDCounter;
    for (const auto& section : document.Layout().Sections())
        RaiseAboveIds(*section, counter);
    for (CoObj* object : document.Layout().GetObjects())
        RaiseAboveIds(*object, counter);
}

void LinkFrames(CsLayout& layout, FrameStorage frames) {
    if (frames == FrameStorage::InEndSection)
        ConvertOldFrames(layout);
    else
        for (CoRamec* frame : layout.GetObjects<CoRamec>())
            LinkFrameEndSection(*frame, frame->GetSection(), layout.Sections(), layout.Sections());
    layout.RecalcFrameBottoms();
    StoreFrameEndSectionNames(layout);
}

} // namespace

// Takes the page by value, so an exception on the way leaves the document's own page and
// properties untouched. The old margin is converted only after scaling and syncing, and the check
// sees the final values.
void AcceptLayoutHeader(CRpDoc& document, CsPageSetup page, const CsLayoutProperties& properties,
                        bool oldLeftMargin) {
    page.Scale(document.GetModes(), ScaleMode::Load);
    page.SyncPageSize();
    if (oldLeftMargin)
        page.ConvertOldLeftMargin();
    page.Validate();
    document.PageSetup() = page;
    document.Properties() = properties;
}

void OpenDataOrAbandon(CRpDoc& document) {
    if (!OpenReportData(document))
        throw CsUserException();
}

// The height check comes first, before later steps calculate with the coordinates. Used IDs are
// reserved before the dynamic fields add clones, and the document size is updated last because
// those fields move and add objects.
void PrepareLoadedLayout(CRpDoc& document, FrameStorage frames) {
    CsLayout& layout = document.Layout();
    CheckHeight(layout.Sections());
    ReserveUsedIds(document);
    for (CoObj* object : layout.GetObjects())
        object->SetSampleContent();
    LinkFrames(layout, frames);
    BindFieldsToSections(layout.Sections());
    if (document.IsHostRun()) {
        ExpandDynamicFields(document);
        FitAutoMapPicture(document);
    }
    layout.UpdateDocSize(true);
}

// Returns labels, not keys, in item order and without removing duplicates.
std::vector<CString> GetLocalVariableNames(const CaProm& items) {
    std::vector<CString> names;
    for (const CiProm& item : items)
        if (item.kind == ItemKind::LocalVariable && !item.transient)
            names.push_back(item.label);
    return names;
}

} // namespace kavina
