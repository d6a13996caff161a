#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/cstring.h"

/// A job's work on text, HTML and word-processor templates, which have no pages.

namespace kavina {

class CRpDoc;
class CsPrintJob;

bool IsTemplateReport(const CRpDoc& document);

enum class TemplateOutput {
    Print, ///< What the print command makes of this kind of template.
    Pdf,
};

/// Fills the template, delivers the result and tells the host. The run is concluded here: what failed is
/// told once, then the host has the verdict. False after a failure.
bool OutputTemplateReport(CsPrintJob& job, TemplateOutput output);

/// Fills the template into that file, and tells nobody: the caller concludes the run with what it gives. An
/// OpenDocument template goes by the extension, ".odt" or ".docx". An HTML template's files go beside it
/// first, and a copy that cannot be written leaves the file as it was.
CsRunResult SaveTemplateReport(CsPrintJob& job, const CString& path);

/// Fill the template only to check it, tell what failed, and give the host's document-property callback the
/// verdict.
void ValidateTextTemplate(CRpDoc& document);
void ValidateWordTemplate(CRpDoc& document);

} // namespace kavina
