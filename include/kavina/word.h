#pragma once

#include "kavina/cstring.h"

/// What a host may do with a word processor's documents apart from a report.

namespace kavina {

/// Has LibreOffice convert the document. False, with an old target unchanged and no message, on any failure.
KAVINA_API bool RpExportWordToPdf(const CString& source, const CString& target);

/// Closes the field dialogs that editing a template (`RpSetWord`) has opened.
KAVINA_API void RpDelWord();

} // namespace kavina
