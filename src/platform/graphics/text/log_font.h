#pragma once

#include "kavina/cstring.h"

#include <cstdint>

namespace kavina {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr std::uint8_t EASTEUROPE_CHARSET = 238;

/// A face name is stored in this many bytes, its terminating zero included.
inline constexpr int LF_FACESIZE = 32;

/// A font as layouts store it, in the stored order. Height, escapement, weight, italic, underline,
/// strike-out, pitch and family, and face decide what is drawn; the other fields are only kept.
struct LOGFONT {
    std::int32_t lfHeight = 0; ///< Tenths of a point. The sign is ignored, and 0 means 12 points.
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0; ///< Tenths of a degree, clockwise: 900 reads downward.
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    CString lfFaceName;

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

} // namespace kavina
