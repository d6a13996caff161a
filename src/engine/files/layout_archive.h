#pragma once

#include <string>
#include <string_view>

/// The binary form of a layout, version 9, which files and undo states share. Versions 1 to 8 are read too.

namespace kavina {

class CArchive;
class CRpDoc;
struct CsLayoutProperties;
struct CsPageSetup;

enum class LayoutCarrier {
    File,      ///< Loading opens the data. A designer's document stores each distinct font once.
    UndoState, ///< The data stays as it is, and so does the font table.
};

std::string StoreLayout(CRpDoc& document, LayoutCarrier carrier);

/// Into a document whose contents were deleted. Throws, and then leaves there what it had read.
void LoadLayout(CRpDoc& document, std::string_view bytes, LayoutCarrier carrier);

/// The 19 words from `Dilu` to `Kopie`, which a print backup holds too. Nothing is scaled or checked.
void SerializePageFields(CArchive& archive, CsPageSetup& page, CsLayoutProperties& properties);

} // namespace kavina
