#pragma once

namespace kavina {

/// The state of a date, an amount or a decimal. The numbers are stored in files.
enum class ValueStatus {
    Valid = 0,
    Invalid = 1, ///< The result of a failed conversion or operation.
    Null = 2,    ///< No value, as in an empty database field.
};

} // namespace kavina
