#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavina {

/// One font file with all that laying out text needs of it, in the font's design units.
/// The resolver's faces live as long as the process, so an address identifies a face.
struct FontFace {
    /// An underline or strike-out.
    struct Rule {
        int offset = 0; ///< Of its middle above the baseline.
        int thickness = 0;
    };

    std::string file; ///< The native path of a TrueType or OpenType file whose licence allows embedding.
    std::string family;
    std::string postScriptName;
    bool postScriptOutlines = false;
    bool bold = false;
    bool italic = false;

    /// The family has no such style, so the device imitates it; the advances stay as they are.
    bool syntheticBold = false;
    bool syntheticItalic = false;

    int unitsPerEm = 0;
    int ascent = 0;
    int descent = 0; ///< Positive below the baseline.
    Rule underline;
    Rule strikeOut;

    /// By byte of code page 1250. Control characters have no width and are never drawn.
    std::array<std::uint16_t, 256> advances{};
    std::array<std::uint16_t, 256> glyphs{};

    int Advance(char byte) const { return advances[static_cast<unsigned char>(byte)]; }
    std::int64_t Advance(std::string_view text) const;
};

/// Synthetic italic shears x by this share of y.
inline constexpr double kSyntheticSlant = 0.2;

/// Synthetic bold also strokes the outlines, this share of the font size wide.
inline constexpr double kSyntheticBoldStroke = 0.03;

/// Nothing when the file is no outline font or forbids embedding.
std::optional<FontFace> ReadFontFace(const std::string& file);

} // namespace kavina
