#pragma once

namespace kavina {

class CRpDoc;
class CsRunProgress;

/// Fills the pages of a standard report, a form or an envelope: walks the records, opens and closes the
/// groups, and hands each band to the page breaks. The layout has a section. Throws when it fails or is
/// cancelled.
void FillBandReport(CRpDoc& document, CsRunProgress& progress);

} // namespace kavina
