/*
 * Reads one font file through FreeType and copies out its names, metrics, glyph numbers and
 * advances, so that no FreeType object outlives the call. ReadFontFace opens the file, turns away
 * what cannot be embedded, and then fills the vertical metrics and the two tables indexed by byte.
 * Measuring text afterwards only sums table entries.
 */
#include "platform/graphics/text/font_face.h"

#include "platform/values/cp1250.h"
#include "platform/values/scope.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftfntfmt.h>
#include <freetype/tttables.h>

#include <memory>

namespace kavina {
namespace {

constexpr char kNoBreakSpace = '\xA0';
constexpr char kSoftHyphen = '\xAD';

/// A symbol font keeps its characters here, by byte.
constexpr FT_ULong kSymbolArea = 0xF000;

// The restricted flag counts only when neither the preview-and-print nor the editable flag is set,
// so the more permissive one wins. The bitmap-only flag rejects the font whatever the others say.
// Requiring a positive em also keeps later divisions by unitsPerEm defined.
bool CanBeEmbedded(FT_Face face) {
    const FT_UShort licence = FT_Get_FSType_Flags(face);
    const bool permitted =
        (licence & (FT_FSTYPE_PREVIEW_AND_PRINT_EMBEDDING | FT_FSTYPE_EDITABLE_EMBEDDING)) ||
        !(licence & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING);
    return permitted && !(licence & FT_FSTYPE_BITMAP_EMBEDDING_ONLY) && FT_IS_SFNT(face) &&
           FT_IS_SCALABLE(face) && face->num_faces == 1 && face->units_per_EM > 0;
}

// Returns 0, the missing glyph, when nothing fits. In a symbol font the byte itself is the code,
// so 0x41 is looked up as 0xF041. The recursion goes one step deep, because a space and a hyphen
// have no fallback of their own.
FT_UInt GlyphOf(FT_Face face, char byte) {
    if (face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        return FT_Get_Char_Index(face, kSymbolArea + static_cast<unsigned char>(byte));
    if (const FT_UInt glyph = FT_Get_Char_Index(face, cp1250::ToUnicode(byte)))
        return glyph;
    // Amounts are grouped by no-break spaces, which must never show as boxes.
    if (byte == kNoBreakSpace)
        return GlyphOf(face, ' ');
    return byte == kSoftHyphen ? GlyphOf(face, '-') : 0;
}

void ReadAdvances(FT_Face face, FontFace& result) {
    // FreeType selects a Unicode charmap when it opens a face. If there was none to select, the
    // symbol map is tried.
    if (!face->charmap)
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
    for (std::size_t code = 0; code < result.advances.size(); ++code) {
        const char byte = static_cast<char>(code);
        // Control characters keep the zeros with which both arrays start.
        if (cp1250::IsControl(byte))
            continue;
        const FT_UInt glyph = GlyphOf(face, byte);
        FT_Fixed advance = 0;
        // Without scaling the advance comes in design units, so the face needs no size set.
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        result.glyphs[code] = static_cast<std::uint16_t>(glyph);
        result.advances[code] = static_cast<std::uint16_t>(advance);
    }
}

// General metrics come first, and values from the OS/2 table replace them where it has usable
// ones. The order matters, since a font may lack that table.
void ReadVerticalMetrics(FT_Face face, FontFace& result) {
    result.unitsPerEm = face->units_per_EM;
    result.ascent = face->ascender;
    // FreeType counts the descender as negative below the baseline: -434 becomes 434.
    result.descent = -face->descender;
    result.underline = {face->underline_position, face->underline_thickness};
    result.strikeOut = {face->units_per_EM / 4, face->underline_thickness};
    const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (!table)
        return;
    // These bound the ink, accented capitals included; the typographic ones need not.
    if (table->usWinAscent > 0) {
        // Ascent and descent are replaced together, so they come from the same source.
        result.ascent = table->usWinAscent;
        result.descent = table->usWinDescent;
    }
    // The table gives the top of the stroke, while Rule wants its middle: position 530 and size
    // 100 give an offset of 480.
    if (table->yStrikeoutSize > 0)
        result.strikeOut = {table->yStrikeoutPosition - table->yStrikeoutSize / 2, table->yStrikeoutSize};
}

// FreeType returns null for a name that the font lacks, and a std::string must not be built from
// null.
std::string TextOrEmpty(const char* text) {
    return text ? text : "";
}

} // namespace

std::int64_t FontFace::Advance(std::string_view text) const {
    std::int64_t sum = 0;
    for (const char byte : text)
        sum += Advance(byte);
    return sum;
}

std::optional<FontFace> ReadFontFace(const std::string& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    // Frees the face as well.
    const std::unique_ptr<FT_LibraryRec_, CsFreeWith<FT_Done_FreeType>> owner(library);
    FT_Face face = nullptr;
    // Index 0 is the file's only face, because CanBeEmbedded refuses collections.
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0 || !CanBeEmbedded(face))
        return std::nullopt;

    FontFace result{.file = file,
                    .family = TextOrEmpty(face->family_name),
                    .postScriptName = TextOrEmpty(FT_Get_Postscript_Name(face)),
                    .postScriptOutlines = TextOrEmpty(FT_Get_Font_Format(face)) == "CFF",
                    .bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                    .italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
    ReadVerticalMetrics(face, result);
    ReadAdvances(face, result);
    return result;
}

} // namespace kavina
