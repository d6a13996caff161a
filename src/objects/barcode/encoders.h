#pragma once

#include "kavina/ean.h"

#include <vector>

/// Text to bars. No encoder fails: each rewrites the text to what it did encode, with "0" for a character
/// that the symbology lacks.
namespace kavina {

/// In module form each flag is one module, true for dark. In element form each is a whole bar or space,
/// true for wide.
using BarSequence = std::vector<bool>;

/// Module form. An add-on of n digits follows the end guard directly and is 9n + 3 modules long.
BarSequence EncodeEan(int length, int addOn, CString text);

enum class TwoOfFive {
    Industrial,          ///< Bars only, with start and stop.
    Iata,                ///< Likewise.
    Interleaved,         ///< Three start elements, bars and spaces in turn, three stop elements.
    Matrix,              ///< Bar, space, bar, space, bar for each digit; no start or stop.
    InterleavedChecksum, ///< Gains a check digit, and a leading "0" if need be.
};

/// Element form.
BarSequence Encode2of5(TwoOfFive variant, CString& text);

enum class CharacterSet { Standard, FullAscii };

/// Element form, nine for each character, without the gaps between them.
BarSequence EncodeCode39(CharacterSet set, CString& text);

/// Element form, seven for each character. `width` receives the length in modules, gaps included.
BarSequence EncodeCodabar(CString& text, int& width);

/// Module form, without the closing bar: one module in Code 93, two in Code 128.
BarSequence EncodeCode93(CharacterSet set, CString& text);
BarSequence EncodeCode128(CString& text);

} // namespace kavina
