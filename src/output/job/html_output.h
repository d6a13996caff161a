#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/cstring.h"

#include <string_view>
#include <vector>

/// Where the page of an HTML template goes.

namespace kavina {

class CRpDoc;

/// Copies the pictures and styles that "Tisk/HTML.cfg" lists for the template. The failure holds each file
/// that failed, and the rest go on. Not done when a copy could not be written, or when a run that nobody
/// watches lacks a file.
CsRunResult CopyHtmlTemplateFiles(const CRpDoc& document, const CString& folder);

/// Writes the page to the temporary folder and gives its path. Its files go there and to the export folder,
/// where a host keeps the page; those that failed are added to `failed`, and the page is written all the
/// same. Throws a CsException.
CString WriteTemporaryHtml(const CRpDoc& document, std::string_view page, std::vector<CsRunProblem>& failed);

} // namespace kavina
