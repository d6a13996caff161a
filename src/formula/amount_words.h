#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// The whole crowns of the amount in Czech words, without a sign: "Jedentisíc dvěstě".
/// Empty from a thousand million on.
CString AmountInWords(double amount);

/// The two digits of the hellers. They are rounded although the crowns are cut, so 1,999 gives "00".
CString AmountHundredthsText(double amount);

} // namespace kavina
