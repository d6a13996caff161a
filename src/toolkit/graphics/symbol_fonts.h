#pragma once

#include "toolkit/text/code_pages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The faces whose text is in an encoding of their own rather than in a character set: GDI draws text in the
/// face "Symbol" in the Symbol font's encoding (its 0x61 is α, its 0xE9 to 0xFB the pieces of tall
/// brackets) whatever the font's `lfCharSet` says, and "MT Extra" in that font's. So that an installed
/// font draws those glyphs, the metafiles' decoders map the codes to Unicode here.
namespace kavina::gdi {

/// Whether text in the face, compared without case, is in the face's own encoding.
bool HasOwnEncoding(std::string_view face);

/// The UTF-8 of a code of the face's own encoding: a byte, or a byte put at U+F000 as wide text gives it;
/// empty where the encoding leaves the code empty. Nothing for a face without an encoding of its own and for
/// a code that is neither.
std::optional<std::string> OwnEncodingCharacter(std::string_view face, std::uint32_t code);

/// Text of bytes in a font: in its face's own encoding where the face has one, a byte a character and
/// nothing where the encoding is empty; else in the font's character set (DecodeFontCharset).
std::vector<FontCharsetCharacter> DecodeFontText(std::string_view bytes, std::string_view face, int charset);

} // namespace kavina::gdi
