#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Remembers, for the life of the process, a password that no message may show. An empty one is ignored.
void RegisterPassword(const CString& password);

/// The text with asterisks in place of each registered password. Their number does not tell its length.
CString MaskPasswords(const CString& text);

} // namespace kavina
