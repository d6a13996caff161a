#pragma once

#include "kavina/cstring.h"

/// Saving a layout. False means that it failed, which has been reported, or that the user cancelled. The old
/// file is then intact and the document as it was.

namespace kavina {

class CRpDoc;

/// As XML when the name ends in a lower-case "xml", else as a compound file. In an XML file's name "rkv"
/// becomes "xml", and that file gets fresh object IDs. The path really written becomes the document's.
bool OnSaveDocument(CRpDoc& document, const CString& path);

/// Whether the two commands below are enabled: only for a layout, and not while it prints.
bool IsSaveEnabled(const CRpDoc& document);
/// A supplied layout is saved, after a question, as the user's copy. One without a file asks for a name.
bool OnFileSave(CRpDoc& document);
bool OnFileSaveAs(CRpDoc& document);

/// Whether the document may be closed. It ends its preview, refuses while it still prints, and offers to
/// save its changes.
bool SaveModified(CRpDoc& document);

} // namespace kavina
