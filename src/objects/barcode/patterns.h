#pragma once

#include "objects/barcode/encoders.h"

/// How the encoders write their tables.
namespace kavina {

/// "1" is a set flag.
inline void AppendFlags(BarSequence& sequence, std::string_view flags) {
    for (const char flag : flags)
        sequence.push_back(flag == '1');
}

/// Each digit is the number of modules of a bar or a space in turn, the first a bar.
inline void AppendWidths(BarSequence& sequence, std::string_view widths) {
    bool dark = true;
    for (const char width : widths) {
        sequence.insert(sequence.end(), width - '0', dark);
        dark = !dark;
    }
}

} // namespace kavina
