#pragma once

/// A host checks a report by working on it with the background error processor.

namespace kavina {

class CRpDoc;

/// Gives the host's document-property callback "IsValid" and then "ErrorMsg", the processor's log.
void ReportValidation(const CRpDoc& document);

} // namespace kavina
