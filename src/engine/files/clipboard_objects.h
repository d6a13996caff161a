#pragma once

#include "objects/object_list.h"

#include <span>
#include <string>
#include <string_view>

/// The objects that a designer copies and pastes, as the bytes of the clipboard's own format: the layout's
/// named formulas, and then the objects at their places in the whole layout. A text keeps its whole font.

namespace kavina {

class CRpDoc;

std::string StoreClipboardObjects(CRpDoc& document, std::span<CoObj* const> objects);

/// The objects for `document`, which takes in their fonts, and the formulas that they need as they are read.
/// Damaged data throws a CsException before the document has changed.
ClObj ReadClipboardObjects(std::string_view bytes, CRpDoc& document);

} // namespace kavina
