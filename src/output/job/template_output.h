#pragma once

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

/// Fills the template, delivers the result and tells the host. False after a failure that has been reported.
bool OutputTemplateReport(CsPrintJob& job, TemplateOutput output);

/// Fills the template into that file, and tells the host nothing. An OpenDocument template goes by the
/// extension, ".odt" or ".docx". An HTML template's files go beside it first, and a copy that cannot be
/// written leaves the file as it was. Throws a CsException.
void SaveTemplateReport(CsPrintJob& job, const CString& path);

/// Fill the template only to check it, and give the host's document-property callback the verdict.
void ValidateTextTemplate(CRpDoc& document);
void ValidateWordTemplate(CRpDoc& document);

} // namespace kavina
