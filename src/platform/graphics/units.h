#pragma once

namespace kavina {

/// The unit of a layout: a tenth of a millimetre.
inline constexpr int kLayoutUnitsPerInch = 254;

/// The unit of a print run, of the text engine and of a canvas: 0.02 mm.
inline constexpr int kPrintUnitsPerInch = 1270;

inline constexpr double kPrintUnitsPerPoint = kPrintUnitsPerInch / 72.0;

} // namespace kavina
