#pragma once

#include "kavina/date_time.h"

/// Dates as databases write them.
namespace kavina {

/// Reads "2024-03-05", that followed by a blank or "T" and a time, or a time alone. A time is "08:07",
/// with optional seconds and their fraction, which is dropped. Nothing for any other text.
std::optional<COleDateTime> ParseIsoDate(std::string_view text);

/// A year as Access reads one of two digits: 0 to 29 are 2000 to 2029, and 30 to 99 are 1930 to 1999. Any
/// other year stays as it is.
int AccessFullYear(int year);

/// Leaves out the time at midnight. Nothing for a date that is not valid.
std::optional<CString> FormatIsoDate(const COleDateTime& date);

} // namespace kavina
