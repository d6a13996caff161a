#pragma once

#include "kavina/date_time.h"

/// The masks in which dates are printed. Layouts store a mask's index as `indexDatum`.
namespace kavina {

inline constexpr int kDateMaskCount = 28;
/// "dd.mm.rrrr" and "rrrr-mm-dd".
inline constexpr int kDefaultDateMask = 1;
inline constexpr int kIsoDateMask = 17;

/// What the designer calls the mask.
CString GetDateMaskCaption(int mask);

/// An unknown mask prints as "d.m.rrrr", and a date that is not valid as an empty text.
CString FormatDate(const COleDateTime& date, int mask);

} // namespace kavina
