/*
 * Hands out the fonts, pictures and hatch patterns that the pages of one file share, and notes
 * which of them the present page uses. Each use enters an object id into a set, and EndPage turns
 * the sets into the page's resource dictionary and empties them. Pictures and patterns are written
 * at first use, while a font only reserves its id then and is written by EmbedFonts.
 */
#include "output/pdf/writer/resources.h"

#include <algorithm>
#include <cmath>

namespace kavina {
namespace {

// Strokes one square tile whose lines are given in parts of its side, so 0.5 is the middle. They
// run past the edges, where the pattern's BBox cuts them, so that no line end shows inside a tile.
std::string DrawTile(const HatchPattern& pattern, double side, COLORREF color) {
    std::string tile;
    AppendColor(tile, color, "RG");
    AppendOperator(tile, {pattern.lineWidth}, "w");
    const auto line = [&](double x1, double y1, double x2, double y2) {
        AppendOperator(tile, {x1 * side, y1 * side}, "m");
        AppendOperator(tile, {x2 * side, y2 * side}, "l");
    };
    const Hatch hatch = pattern.hatch;
    if (hatch == Hatch::Horizontal || hatch == Hatch::Cross)
        line(-1, 0.5, 2, 0.5);
    if (hatch == Hatch::Vertical || hatch == Hatch::Cross)
        line(0.5, -1, 0.5, 2);
    // The diagonals of the neighbouring tiles cut this one's corners.
    for (const int shift : {-1, 0, 1}) {
        // The line is x + y = shift + 1 in parts of the side: shift 0 joins two opposite corners,
        // while -1 and 1 only touch the other two, where half the line's width falls into this
        // tile.
        if (hatch == Hatch::ForwardDiagonal || hatch == Hatch::DiagonalCross)
            line(shift - 1, 2, shift + 2, -1);
        if (hatch == Hatch::BackwardDiagonal || hatch == Hatch::DiagonalCross)
            line(shift - 1, -1, shift + 2, 2);
    }
    return tile + 'S';
}

// An empty list adds nothing. Objects 7 and 12 under /Font give /Font<</R7 7 0 R/R12 12 0 R>>, in
// the set's order and not in that of their use.
void MoveList(std::string& dictionary, const char* key, std::set<PdfObjectId>& objects) {
    if (objects.empty())
        return;
    dictionary.append(key).append("<<");
    for (const PdfObjectId id : objects)
        dictionary += ResourceName(id) + ' ' + Reference(id);
    dictionary += ">>";
    objects.clear();
}

} // namespace

// A font is known by the address of its face, to which it also keeps a reference, so the face must
// outlive this object. The returned reference stays valid as more fonts are added to the map.
CsPdfFont& CsPdfResources::UseFont(const FontFace& face) {
    auto font = m_fonts.find(&face);
    if (font == m_fonts.end())
        font = m_fonts.try_emplace(&face, face, m_file.Reserve()).first;
    m_pageFonts.insert(font->second.GetId());
    return font->second;
}

std::optional<PdfObjectId> CsPdfResources::UsePicture(const QImage& image, double width, double height) {
    const std::optional<PdfObjectId> id = m_pictures.Find(image, width, height);
    if (id)
        m_pagePictures.insert(*id);
    return id;
}

PdfObjectId CsPdfResources::UsePattern(const HatchPattern& pattern, COLORREF color) {
    // At least 1, because PDF allows no step of zero and fmod needs a divisor other than zero.
    const double side = std::max(pattern.period, 1.0);
    const std::string tile = DrawTile(pattern, side, color);
    // A pattern is placed in points, whatever the page's matrix.
    const auto phase = [&](double origin) { return std::fmod(origin, side) * kPointsPerPrintUnit; };
    // The tiles repeat, so only the remainder of the origin matters: with a side of 10, origins at
    // 23 and 43 both have a phase of 3 and share one object.
    const std::string matrix = PdfArrayOf(
        {kPointsPerPrintUnit, 0, 0, kPointsPerPrintUnit, phase(pattern.origin.x), phase(pattern.origin.y)},
        8);

    // The matrix holds the phase, and the tile's text holds the colour, the line width and the
    // side, by which its coordinates are multiplied.
    const auto [entry, isNew] = m_patterns.try_emplace(matrix + tile);
    if (isNew) {
        entry->second = m_file.AddStream({{"Type", "/Pattern"},
                                          {"PatternType", "1"},
                                          {"PaintType", "1"},
                                          {"TilingType", "2"},
                                          {"BBox", PdfArrayOf({0, 0, side, side})},
                                          {"XStep", PdfNumberOf(side)},
                                          {"YStep", PdfNumberOf(side)},
                                          {"Matrix", matrix},
                                          {"Resources", "<<>>"}},
                                         tile);
    }
    m_pagePatterns.insert(entry->second);
    return entry->second;
}

std::string CsPdfResources::EndPage() {
    std::string dictionary = "<<";
    MoveList(dictionary, "/Font", m_pageFonts);
    MoveList(dictionary, "/XObject", m_pagePictures);
    MoveList(dictionary, "/Pattern", m_pagePatterns);
    return dictionary + ">>";
}

// In the order in which the pages first used them, which no address decides, so that one report always
// makes the same file.
void CsPdfResources::EmbedFonts() {
    std::vector<const CsPdfFont*> fonts;
    fonts.reserve(m_fonts.size());
    for (const auto& [face, font] : m_fonts)
        fonts.push_back(&font);
    std::ranges::sort(fonts, {}, &CsPdfFont::GetId);
    for (const CsPdfFont* font : fonts)
        font->Embed(m_file);
}

} // namespace kavina
