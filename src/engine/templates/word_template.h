#pragma once

#include "engine/templates/odt_package.h"
#include "engine/templates/template_steps.h"

/// OpenDocument templates. A document keeps its template in `File().wordTemplate`, and may fill it any number
/// of times. `output/office/` saves, converts and shows the result.

namespace kavina {

class CRpDoc;

struct CsWordTemplate {
    /// For a user who is to edit a supplied template, this is a copy in the edit folder.
    CString path;
    CsOdtPackage package;
};

/// Into an empty document. The data is the stored query that the variable "ReportName" names. Throws a
/// CsException about the file; gives the failure when the data could not be opened.
CsRunResult OpenWordTemplate(CRpDoc& document, const CString& path);

/// The bytes of the package, filled from the first record, or what stopped it.
CsTemplateFill FillWordTemplateReport(CRpDoc& document);

} // namespace kavina
