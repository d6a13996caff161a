#pragma once

#include "kavina/cstring.h"

#include <optional>

/// Filling a document. A failure is reported through the error processor and gives false; the document is
/// then empty, has no file, and can be used again. Opening never changes or makes a file.

namespace kavina {

class CRpDoc;
class CSummInfo;

/// The starting sections for the document's `typSestavy`. Without a `recID` the user chooses it, and the
/// kind too.
bool OnNewDocument(CRpDoc& document);

/// Opens a report and binds its data. A host's run takes the user's copy in place of a supplied file, and
/// reads templates and print backups too. In the background the host is told the result, and an unknown
/// name gives false although the layout is loaded.
bool OnOpenDocument(CRpDoc& document, const CString& path);

/// Reads exactly this file as a layout: XML when the name ends in a lower-case "xml", else a compound file
/// or a bare archive. For a component, whose document is `DocumentUse::NoData`. After a failure `failure`
/// says why.
bool OpenLayoutFile(CRpDoc& document, const CString& path, CString& failure);

/// Only the summary of a layout file; the defaults when it has none. Nothing after a reported failure.
std::optional<CSummInfo> ReadFileSummaryInfo(const CString& path);

} // namespace kavina
