#pragma once

namespace kavina {

class CRpDoc;
class CsRunProgress;

/// Fills sheets with a grid of labels, `kopie` for each record. The label is the layout's first section,
/// whose own settings are not looked at. Without records there is one empty sheet. Throws when it fails or is
/// cancelled.
void FillLabelReport(CRpDoc& document, CsRunProgress& progress);

} // namespace kavina
