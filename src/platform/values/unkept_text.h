#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// What text from outside loses on its way into code page 1250, for a caller that must know whether a value
/// made from it is true to its source, as an e-mail address must be.
namespace kavina {

/// A byte that is no UTF-8 is told as this plus the byte, where no character can be: among the low
/// surrogates, which UTF-8 never holds.
inline constexpr char32_t kUnkeptByte = 0xDC00;

/// A character that a conversion into the code page lost, and the byte of the converted text that stands in
/// its place (a "?"), or before which it is missing.
struct UnkeptCharacter {
    std::size_t position = 0;
    char32_t code = 0;

    bool operator==(const UnkeptCharacter&) const = default;
};

/// The first character that `CString::FromUtf8` does not keep as it stands: one that the code page lacks,
/// a byte order mark, which it drops, or a byte that is no UTF-8. Nothing when all is kept.
std::optional<char32_t> FindUnkeptCharacter(std::string_view utf8);

/// The same of UTF-16, where a lone surrogate is what is not kept.
std::optional<char32_t> FindUnkeptCharacter(std::u16string_view utf16);

} // namespace kavina
