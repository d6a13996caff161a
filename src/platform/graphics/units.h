#pragma once

namespace kavina {

/// The unit of a layout: a tenth of a millimetre.
inline constexpr int kLayoutUnitsPerInch = 254;

/// The unit of a print run, of the text engine and of a canvas: 0.02 mm.
inline constexpr int kPrintUnitsPerInch = 1270;

inline constexpr double kPrintUnitsPerPoint = kPrintUnitsPerInch / 72.0;

/// The nearest coordinate, halves away from zero. A length from a damaged file saturates, at a limit that
/// leaves room to add and subtract coordinates.
int ToCoordinate(double value);

} // namespace kavina
