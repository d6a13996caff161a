#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A packed device-independent bitmap: its header, colour table and pixel rows in one block.
namespace kavina {

/// The number of colours in the table that the header announces; 0 when it is cut short.
std::uint32_t GetDibColorCount(std::string_view header);

/// The size of that table in bytes.
std::uint64_t GetDibPaletteSize(std::string_view header);

/// Appends the block as a BMP file, with the header's image size filled in. False, and nothing is
/// written, unless the header is the 40-byte one and the block holds all that it announces.
[[nodiscard]] bool SaveDIB(std::string_view dib, std::string& file);

} // namespace kavina
