#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <vector>

/// What text and OpenDocument templates have in common.

namespace kavina {

class CRpDoc;

/// For the host's status bar; nothing in the background.
void ShowTemplateStatus(const CString& text);

/// Opens the data that the document's properties name, and makes items of its formulas and of the unknown
/// variables among the placeholders. False after a failure that has been reported.
bool OpenTemplateData(CRpDoc& document, const std::vector<CString>& placeholders);

/// Calls `fill`, and reports the CsException that it throws. In the background, unknown names are reported
/// too, and the host is given the verdict. A run that nobody watches fails on the problems it noted, after
/// `fill`, whose output must then be dropped.
bool RunTemplate(CRpDoc& document, const std::function<void()>& fill);

} // namespace kavina
