/*
 * Builds an object's context menu as a flat vector, in which default-constructed entries are the
 * separators.
 */
#include "objects/object_menu.h"

namespace kavina {

CsObjectMenu MakeObjectMenu(const CString& description, const CsObjectMenu& extra) {
    using enum ObjectCommand;
    CsObjectMenu menu{{Caption, description}, {}, {Properties, "&Vlastnosti"}, {}};
    // Without extra commands their closing separator is left out too, so two never stand side by
    // side.
    if (!extra.empty()) {
        menu.insert(menu.end(), extra.begin(), extra.end());
        menu.emplace_back();
    }
    menu.insert(menu.end(), {{Cut, "&Vyjmout"}, {Copy, u8"&Kopírovat"}, {Delete, "&Smazat"}});
    return menu;
}

CsObjectMenu MakeNaturalSizeMenu(const CString& description) {
    return MakeObjectMenu(description, {{ObjectCommand::NaturalSize, "S&rovnat proporce "}});
}

} // namespace kavina
