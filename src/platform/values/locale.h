#pragma once

#include <string_view>

namespace kavina {

/// How numbers and dates are written. Nothing depends on the locale of the process.
struct CsLocale {
    char decimalPoint;
    char thousandsSeparator;
    std::string_view dateFormat; ///< A pattern of COleDateTime::Format.
    std::string_view timeFormat;
};

/// For people: Czech, with a no-break space between thousands.
inline constexpr CsLocale kUserLocale{',', '\xA0', "%d.%m.%Y", "%#H:%M:%S"};

/// For files and other programs.
inline constexpr CsLocale kInvariantLocale{'.', ',', "%Y-%m-%d", "%H:%M:%S"};

} // namespace kavina
