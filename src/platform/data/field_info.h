#pragma once

#include "kavina/cstring.h"

#include <cstdint>

namespace kavina {

/// The type of a column; layouts store these numbers. docs/databases.md lists what maps to each.
enum class DataType : std::int16_t {
    Boolean = 1,
    Byte = 2,
    Integer = 3, ///< 16 bits.
    Long = 4,    ///< 32 bits.
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Binary = 11, ///< Nothing prints it, so it reads as null.
    Memo = 12,   ///< Text of any length.
};

/// One column of a result.
struct CsDaoFieldInfo {
    CString name;
    DataType type = DataType::Text;
    int size = 0;        ///< Characters of a text, bytes of a number or date, else 0.
    CString sourceTable; ///< Both are empty for a computed column.
    CString sourceField;
};

} // namespace kavina
