#include "engine/files/clipboard_objects.h"

#include "engine/document.h"
#include "engine/items/item_resolver.h"
#include "objects/class_table.h"
#include "platform/storage/archive.h"
#include "platform/values/scope.h"

namespace kavina {
namespace {

/// The formulas are bound to a `scratch` document, so that those which no object needs leave no trace.
ClObj ReadObjects(std::string_view bytes, CRpDoc& document, CaVzorec& formulas, CRpDoc& scratch) {
    CArchive archive = CArchive::ForLoading(bytes);
    UseForObjects(archive, scratch);
    formulas.Serialize(archive, scratch);

    UseForObjects(archive, document);
    const CsScopedValue fullFonts(document.Modes().fullFonts, true);
    ClObj objects;
    objects.Serialize(archive);
    return objects;
}

} // namespace

std::string StoreClipboardObjects(CRpDoc& document, std::span<CoObj* const> objects) {
    CArchive archive = CArchive::ForStoring();
    UseForObjects(archive, document);
    document.Formulas().Serialize(archive, document);
    const CsScopedValue fullFonts(document.Modes().fullFonts, true);
    ClObj::StoreWithOrigin(archive, objects);
    return archive.TakeBytes();
}

ClObj ReadClipboardObjects(std::string_view bytes, CRpDoc& document) {
    // Reading adds fonts and formulas to the document, so the data is tried on another one first.
    CRpDoc scratch(DocumentUse::NoData);
    try {
        CaVzorec formulas;
        ReadObjects(bytes, scratch, formulas, scratch);
    } catch (const CsUserException&) {
        throw;
    } catch (const CsException&) {
        throw CsException(u8"Objekty ve schránce jsou poškozené a nelze je vložit.");
    }
    CaVzorec& aside = document.Resolver().FormulasAside();
    const CsScopeExit dropUnused([&] { aside.DeleteAll(); });
    const CsItemResolver::Scope source(document.Resolver(), NameSource::Clipboard);
    return ReadObjects(bytes, document, aside, scratch);
}

} // namespace kavina
