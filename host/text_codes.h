#pragma once

#include <string>
#include <string_view>

namespace kavina::host {

/// The library tells a byte that is no UTF-8 as this plus the byte.
inline constexpr char32_t kUnkeptByte = 0xDC00;

/// Whether `character` stands for such a byte.
bool IsByte(char32_t character);

/// A character by its code, "\u200B" or "\U0001F600"; a byte that is no UTF-8 as "\xFF".
std::string CodeOf(char32_t character);

/// Throws, naming the option and the first character by its code, when the library's code page cannot hold
/// the text of a command-line option as it stands: a value that became "?" or lost a character would select,
/// print or send something other than was asked.
void RequireLibraryText(std::string_view utf8, std::string_view option);

} // namespace kavina::host
