#pragma once

#include "engine/templates/odt_package.h"

#include <optional>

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
/// CsException about the file; false when the data could not be opened, which has been reported.
bool OpenWordTemplate(CRpDoc& document, const CString& path);

/// The bytes of the package, filled from the first record. Nothing after a failure that has been reported.
std::optional<std::string> FillWordTemplateReport(CRpDoc& document);

} // namespace kavina
