/*
 * Builds the items that need no data set, with a key prefix that keeps a variable and a formula of
 * one name apart: "#Sum" and "@Sum".
 */
#include "objects/items/item.h"

namespace kavina {

CiProm CiProm::LocalVariable(const CString& name) {
    return {.kind = ItemKind::LocalVariable,
            .label = name,
            .group = u8"Lokální proměnné",
            .key = MakeItemKey(ItemKind::LocalVariable, name)};
}

CiProm CiProm::Formula(const CString& name, CiVzorec& formula) {
    return {.kind = ItemKind::Formula,
            .label = name,
            .group = "Vzorce",
            .key = MakeItemKey(ItemKind::Formula, name),
            .formula = &formula};
}

CiProm CiProm::UnknownMarker() {
    // Only the kind is changed afterwards, so the marker keeps a key with the prefix of a
    // variable.
    CiProm marker = LocalVariable(u8"!!!NEZNÁMÁ POLOŽKA!!!");
    marker.kind = ItemKind::Unknown;
    return marker;
}

CString MakeItemKey(ItemKind kind, const CString& name) {
    return (kind == ItemKind::Formula ? '@' : '#') + name;
}

} // namespace kavina
