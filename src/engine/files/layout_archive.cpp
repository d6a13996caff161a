/*
 * Writes a layout to a binary archive and reads it back. The archive has no field names, so
 * StoreLayout and LoadLayout must go through the same parts in the same order: version, header,
 * local variables, formulas, paper colour, fonts, sections and OLE items. What older versions lack
 * is skipped by comparing the version number. Loading changes the document step by step, from the
 * accepted header on to the final preparation of the finished layout.
 */
#include "engine/files/layout_archive.h"

#include "engine/document.h"
#include "engine/files/load_steps.h"
#include "engine/items/item_resolver.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "objects/class_table.h"
#include "objects/font_table.h"
#include "objects/items/item_array.h"
#include "objects/ole/ole_object.h"
#include "platform/storage/archive.h"
#include "platform/values/narrow.h"
#include "platform/values/scope.h"

namespace kavina {
namespace {

constexpr int kOldestVersion = 1;

// Serves both directions, so the order of the calls is the file format. A field that the version
// lacks is not read and keeps the value the caller's structure came with.
void SerializeHeader(CArchive& archive, int version, CsPageSetup& page, CsLayoutProperties& properties) {
    if (version >= LayoutVersion::kDecimalArithmetic)
        archive.ExchangeWord(properties.repUseDecimal);
    if (version >= LayoutVersion::kIdCounter)
        archive.ExchangeLong(properties.selIDCounter);
    if (version >= LayoutVersion::kGroupCount)
        archive.ExchangeWord(properties.groupCount);
    SerializePageFields(archive, page, properties);
    if (archive.IsStoring())
        archive.WriteString(properties.GetStoredRecID());
    else
        properties.SetStoredRecID(archive.ReadString());
}

void StoreLocalVariables(CArchive& archive, const CaProm& items) {
    const std::vector<CString> names = GetLocalVariableNames(items);
    // The count is a 16-bit word in front of the names, and LoadLocalVariables reads it back with
    // the same width.
    archive.WriteWord(Narrow<std::uint16_t>(names.size()));
    for (const CString& name : names)
        archive.WriteString(name);
}

void LoadLocalVariables(CArchive& archive, CaProm& items) {
    // The count comes from the data, so it goes through CheckCount before it drives the loop.
    for (std::size_t left = archive.CheckCount(archive.ReadWord()); left > 0; --left)
        items.Add(CiProm::LocalVariable(archive.ReadString()));
}

} // namespace

void SerializePageFields(CArchive& archive, CsPageSetup& page, CsLayoutProperties& properties) {
    // The fold over the comma operator runs from left to right, so the arguments stand in the
    // order of the words in the file. Swapping two of them would still compile but would misread
    // existing layouts.
    const auto words = [&](auto&... fields) { (archive.ExchangeWord(fields), ...); };
    words(page.dilu, page.typSestavy, properties.query, page.sizecx);
    words(page.dolniOkraj, page.horniOkraj, page.levyOkraj, page.pravyOkraj);
    words(page.strSirka, page.strVyska, page.strOrient, page.strFormat);
    words(page.stitMezerH, page.stitMezerV, page.stitPrvni, page.stitSmer, page.stitX, page.stitY);
    words(page.kopie);
}

std::string StoreLayout(CRpDoc& document, LayoutCarrier carrier, CsStorage* file) {
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, document);
    archive.SetContext<CsStorage>(file);
    // This must come before the sections are serialized, so that the frames go out with their
    // current end section names.
    StoreFrameEndSectionNames(document.Layout());

    archive.WriteWord(LayoutVersion::kCurrent);
    SerializeHeader(archive, LayoutVersion::kCurrent, document.PageSetup(), document.Properties());
    StoreLocalVariables(archive, document.Items());
    document.Formulas().Serialize(archive, document);
    archive.WriteDword(document.PageSetup().paperColor);

    CFontList& fonts = document.GetFonts();
    // Fonts are compacted for a designer's file alone; an undo state and a host's run store the
    // table as it is. The scope exit below turns compacting off again even when serializing
    // throws.
    fonts.SetCompacting(carrier == LayoutCarrier::File && !document.IsHostRun());
    const CsScopeExit stopCompacting([&] { fonts.SetCompacting(false); });
    fonts.Serialize(archive);
    document.Layout().Sections().Serialize(archive);
    SerializeOleItems(archive, document.Layout().Sections());
    return archive.TakeBytes();
}

void LoadLayout(CRpDoc& document, std::string_view bytes, LayoutCarrier carrier, CsStorage* file,
                ArchiveOrigin origin) {
    CArchive archive = CArchive::ForLoading(bytes);
    UseForObjects(archive, document);
    archive.SetContext<CsStorage>(file);
    SetArchiveOrigin(archive, origin);

    const int version = ExchangeVersion(archive, LayoutVersion::kCurrent, kOldestVersion);
    // The mode lasts until LoadLayout returns, so the objects and the final preparation are
    // handled under it as well, and it is restored if reading throws.
    const CsScopedValue oldUnits(document.Modes().oldUnits, version < LayoutVersion::kTenthsOfMillimetre);
    // The header is read into local structures, so if it breaks off the document still has its
    // former page setup and properties.
    CsPageSetup page;
    CsLayoutProperties properties;
    SerializeHeader(archive, version, page, properties);
    AcceptLayoutHeader(document, page, properties, version < LayoutVersion::kLeftMarginFromLeft);
    // The data is opened before the variables, formulas and sections are read. An undo state skips
    // this and uses the data already open.
    if (carrier == LayoutCarrier::File)
        OpenDataOrAbandon(document);

    LoadLocalVariables(archive, document.Items());
    document.Formulas().Serialize(archive, document);
    AddFormulaVariables(document);
    // The colour follows the header in the archive, after the page setup has been handed over, so
    // it goes straight into the document.
    document.PageSetup().paperColor = archive.ReadDword();
    if (version >= LayoutVersion::kFontTable)
        document.GetFonts().Serialize(archive);
    document.Layout().Sections().Serialize(archive);
    SerializeOleItems(archive, document.Layout().Sections());

    // Older layouts keep a frame in its end section, newer ones in its start section; the version
    // tells which form was just read.
    PrepareLoadedLayout(document, version < LayoutVersion::kFramesInStartSection
                                      ? FrameStorage::InEndSection
                                      : FrameStorage::InStartSection);
}

} // namespace kavina
