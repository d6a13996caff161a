#pragma once

#include "kavina/geometry.h"

#include <array>

namespace kavina {

inline constexpr COLORREF kGrey = RGB(128, 128, 128);
inline constexpr COLORREF kSilver = RGB(192, 192, 192);
inline constexpr COLORREF kRed = RGB(255, 0, 0);

/// The designer's sixteen colours, in the order of its lists.
inline constexpr std::array<COLORREF, 16> kIndexedColors{
    kBlack,  0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, kGrey,
    kSilver, kRed,     0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, kWhite};

/// Black for an index outside the table.
constexpr COLORREF ColorFromIndex(int index) {
    return index >= 0 && index < static_cast<int>(kIndexedColors.size()) ? kIndexedColors[index] : kBlack;
}

} // namespace kavina
