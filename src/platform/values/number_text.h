#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <optional>

/// Numbers as text and back, the same under any locale of the process. The decimal point is always an
/// argument: "." for files, `kUserLocale.decimalPoint` for people.
namespace kavina {

CString IntToText(std::int64_t value);

/// As "%.*f": the exact binary value, correctly rounded.
CString FixedToText(double value, int decimals, char point = '.');

/// As "%.*e".
CString ScientificToText(double value, int decimals, char point = '.');

/// As "%.*g".
CString GeneralToText(double value, int digits, char point = '.');

/// The shortest text that reads back as the same value.
CString ShortestToText(double value, char point = '.');

/// The whole text, but for white space round it, must be one number that fits; "+" is allowed.
/// Infinity and not-a-number are refused.
std::optional<int> ParseInt(const CString& text, int base = 10);
std::optional<std::int64_t> ParseInt64(const CString& text, int base = 10);
std::optional<double> ParseDouble(const CString& text, char point = '.');

/// As atoi and atof: the number that the text starts with after white space, else 0. They saturate.
int LeadingInt(const CString& text);
std::int64_t LeadingInt64(const CString& text);
/// `length` receives the number of bytes read, 0 when there is no number.
double LeadingDouble(const CString& text, char point = '.', int* length = nullptr);

} // namespace kavina
