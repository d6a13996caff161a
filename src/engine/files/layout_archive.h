#pragma once

#include "toolkit/archive_version.h"

#include <string>
#include <string_view>

/// The binary form of a layout, version 9, which files and undo states share. Versions 1 to 8 are read too.

namespace kavina {

class CArchive;
class CRpDoc;
struct CsLayoutProperties;
struct CsPageSetup;
struct CsStorage;

enum class LayoutCarrier {
    File,      ///< Loading opens the data. A designer's document stores each distinct font once.
    UndoState, ///< The data stays as it is, and so does the font table.
};

/// `file` is the compound file that the bytes are a stream of; the data of OLE items lies there if there is
/// one.
std::string StoreLayout(CRpDoc& document, LayoutCarrier carrier, CsStorage* file = nullptr);

/// Into a document whose contents were deleted. Throws, and then leaves there what it had read.
void LoadLayout(CRpDoc& document, std::string_view bytes, LayoutCarrier carrier, CsStorage* file = nullptr,
                ArchiveOrigin origin = ArchiveOrigin::ThisProgram);

/// The 19 words from `Dilu` to `Kopie`, which a print backup holds too. Nothing is scaled or checked.
void SerializePageFields(CArchive& archive, CsPageSetup& page, CsLayoutProperties& properties);

} // namespace kavina
