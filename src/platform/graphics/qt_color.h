/*
 * Converts between the engine's COLORREF and Qt's colours channel by channel; the alpha of a
 * QColor is dropped on the way back.
 */
#pragma once

#include "kavina/geometry.h"

#include <QColor>

namespace kavina {

/// Opaque.
constexpr QRgb ColorRefToArgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline QColor ToQColor(COLORREF color) {
    return QColor(ColorRefToArgb(color));
}

inline COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace kavina
