#pragma once

#include "kavina/report.h"

namespace kavina {

/// Gives a document that has not been filled yet the host's callbacks, root folder, record and database.
void ApplyReportSetup(CRpDoc& document, const tsReportSetup& setup);

} // namespace kavina
