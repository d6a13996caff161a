#pragma once

#include "platform/graphics/text/font_face.h"

#include <bitset>
#include <vector>

namespace kavina {

/// Which bytes of code page 1250 are in use.
using CodeSet = std::bitset<256>;

/// The tables of a TrueType or OpenType file. Every read is checked; a damaged file throws CsException.
class CsFontFile {
public:
    explicit CsFontFile(const FontFace& face);

    /// Empty when the font lacks it.
    std::string_view Table(std::string_view tag) const;

    /// Left, bottom, right and top of all glyphs, in design units.
    std::array<int, 4> GetBounds() const;

    /// A TrueType font with only the glyphs of these codes. Its one character map is a symbol font's, so that
    /// a text's bytes select the glyphs, whatever characters they stand for.
    std::string MakeSubset(const CodeSet& codes) const;

private:
    std::string_view Slice(std::string_view bytes, std::size_t offset, std::size_t length) const;
    std::uint16_t Word(std::string_view bytes, std::size_t offset) const;
    std::uint32_t Dword(std::string_view bytes, std::size_t offset) const;
    std::string_view Outline(std::uint16_t glyph) const;
    std::vector<std::size_t> FindComponents(std::string_view outline) const;
    std::string Metrics(std::uint16_t glyph) const;

    const FontFace& m_face;
    std::string m_bytes;
};

} // namespace kavina
