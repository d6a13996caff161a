#pragma once

#include "objects/items/item.h"

#include <optional>

/// Adding, editing and deleting local variables and formulas from an open sheet. Each asks the user, and then
/// changes the document at once and in place.

namespace kavina {

class CObjPropertySheet;
class CRpDoc;

/// A negative item adds one. They give the item, or nothing when the user cancels.
std::optional<int> EditVariable(CObjPropertySheet& sheet, int item);
std::optional<int> EditFormula(CObjPropertySheet& sheet, int item);

bool AskAndDeleteItem(CObjPropertySheet& sheet, int item);

/// Why that item, or a new one of the kind, cannot have the name; empty when it can.
CString CheckItemName(const CRpDoc& document, ItemKind kind, int item, const CString& name);

} // namespace kavina
