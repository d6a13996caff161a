#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Makes the text a valid EAN of `length` digits (8 or 13) and `addOn` more: pads it with "0", turns
/// other characters into "0" and sets the check digit. True when the check digit was right already.
KAVINA_API bool KontrolaEAN(int length, int addOn, CString& text);

} // namespace kavina
