#pragma once

#include "kavina/cstring.h"

/// Where the page of an HTML template goes.

namespace kavina {

class CRpDoc;

/// Copies the pictures and styles that "Tisk/HTML.cfg" lists for the template. One that fails is reported,
/// and the rest go on. False when a copy could not be written, or when a run that nobody watches lacks a
/// file.
[[nodiscard]] bool CopyHtmlTemplateFiles(const CRpDoc& document, const CString& folder);

/// Writes the page to the temporary folder and gives its path. Its files go there and to the export folder,
/// where a host keeps the page. Throws a CsException.
CString WriteTemporaryHtml(const CRpDoc& document, std::string_view page);

} // namespace kavina
