#pragma once

#include "kavina/cstring.h"

/// Conversion between the system's UTF-8 and code page 1250 that loses nothing: a byte with no place in
/// the code page becomes `kPathEscape` and two hexadecimal digits.
namespace kavina {

constexpr char kPathEscape = '\x81';

/// A native name may hold these, but in path text they separate, match or are replaced.
constexpr std::string_view kReservedInPathText = "\\?<>\"|:*";

enum class EscapeReserved { No, Yes };

CString FromNativeText(std::string_view native, EscapeReserved escapeReserved = EscapeReserved::No);

/// Undoes only the escapes that FromNativeText makes, so that none can smuggle in "/" or ".".
std::string ToNativeText(const CString& text);

} // namespace kavina
