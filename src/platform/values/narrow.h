#pragma once

#include "kavina/error.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <utility>

namespace kavina {

class CsRangeException : public CsException {
public:
    CsRangeException() : CsException(u8"Číslo je mimo povolený rozsah.") {}
};

/// Nothing when the value does not fit.
template <std::integral To, std::integral From>
constexpr std::optional<To> TryNarrow(From value) {
    return std::in_range<To>(value) ? std::optional(static_cast<To>(value)) : std::nullopt;
}

/// Throws CsRangeException when the value does not fit.
template <std::integral To, std::integral From>
constexpr To Narrow(From value) {
    if (!std::in_range<To>(value))
        throw CsRangeException();
    return static_cast<To>(value);
}

/// The nearest value that fits.
template <std::integral To, std::integral From>
constexpr To Saturate(From value) {
    if (std::in_range<To>(value))
        return static_cast<To>(value);
    return value > 0 ? std::numeric_limits<To>::max() : std::numeric_limits<To>::min();
}

/// Toward zero, like a cast, but it saturates and not-a-number gives 0.
template <std::integral To = int>
constexpr To TruncateToInt(double value) {
    using Limits = std::numeric_limits<To>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return value == value ? static_cast<To>(value) : To{};
}

/// Halves away from zero; it saturates and not-a-number gives 0.
template <std::integral To = int>
To RoundToInt(double value) {
    return TruncateToInt<To>(std::round(value));
}

} // namespace kavina
