#pragma once

#include "kavina/value_status.h"

#include <algorithm>
#include <compare>

namespace kavina {

/// The status of a result: null when either operand is, else invalid when either is.
constexpr ValueStatus ResultStatus(ValueStatus a, ValueStatus b) {
    return std::max(a, b);
}

/// Valid values compare as their numbers do. Others equal their like and are unordered with the rest.
constexpr std::partial_ordering OrderByStatus(ValueStatus a, ValueStatus b, std::partial_ordering numbers) {
    if (a != b)
        return std::partial_ordering::unordered;
    return a == ValueStatus::Valid ? numbers : std::partial_ordering::equivalent;
}

/// The zero of a date, a span, an amount or a decimal, with that status.
template <typename Value>
Value ZeroWithStatus(ValueStatus status) {
    Value value;
    value.SetStatus(status);
    return value;
}

} // namespace kavina
