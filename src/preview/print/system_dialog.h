#pragma once

#include "preview/print/print_loop.h"

namespace kavina {

/// The desktop's print dialog, which starts from `choices`. The printer chosen there becomes the
/// application's. Nothing when cancelled, or after a failure that has been shown.
std::optional<CsPrintRequest> ShowSystemPrintDialog(const CRpDoc& document, const tsPrintChoices& choices);

} // namespace kavina
