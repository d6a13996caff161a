#pragma once

#include "kavina/cstring.h"

#include <vector>

namespace kavina {

/// The designer's commands that appear in the context menus of objects.
enum class ObjectCommand {
    Separator = 0,
    Caption = 45001, ///< Only names the object.
    DeleteGroup = 45002,
    DeleteSection = 45003,
    Properties = 45016, ///< The default entry of every menu.
    ChangeGroup = 45018,
    InsertGroup = 45022,
    InsertSection = 45023,
    JoinSections = 45025,
    NaturalSize = 45030,
    FitSizeToText = 45054,
    FitHeightToText = 45055,
    SwapVertically = 45056,
    Stack = 45057,
    SwapHorizontally = 45058,
    OpenComponent = 45745,
    Delete = 57632,
    Copy = 57634,
    Cut = 57635,
};

/// The default is a separator. "&" marks the mnemonic, except in a caption.
struct CsMenuEntry {
    ObjectCommand command = ObjectCommand::Separator;
    CString text;
};

using CsObjectMenu = std::vector<CsMenuEntry>;

/// The description, the properties, `extra` if there is any, then cut, copy and delete.
CsObjectMenu MakeObjectMenu(const CString& description, const CsObjectMenu& extra = {});
/// The same with the command that restores the object's proportions.
CsObjectMenu MakeNaturalSizeMenu(const CString& description);

} // namespace kavina
