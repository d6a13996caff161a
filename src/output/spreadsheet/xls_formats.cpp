/*
 * Gathers the looks that cells ask for while the sheets are being filled, and later writes them as
 * one block of workbook records. Enter() splits a cell's look into a font, a number format and a
 * cell format, keeps each in a catalogue and hands back the index for the cell's record.
 * AppendTo() writes the catalogues in such an order that the position of a record matches the
 * index given out for it. Colours get their palette index while fonts and cell formats are being
 * written, so the palette has to come last.
 */
#include "output/spreadsheet/xls_formats.h"

#include <algorithm>
#include <ranges>

namespace kavina {

using biff::Record;
using biff::RecordType;

namespace {

constexpr int kMostFonts = 500;
constexpr int kMostNumberFormats = 200;
constexpr int kMostFormats = 4000;
constexpr int kPaletteSize = 56;
constexpr int kFirstColor = 8;
constexpr int kFirstOwnNumberFormat = 164;

/// The default font stands four times, and no font has the index 4.
constexpr int kDefaultFontCopies = 4;

// Entry 0 is the first of the four copies, which have the indexes 0 to 3. Entry 1 is the fifth
// font record and gets the index 5, since 4 is skipped.
int FontIndex(int entry) {
    return entry == 0 ? 0 : entry + kDefaultFontCopies;
}

int LineStyle(PenWeight weight) {
    enum { kNone = 0, kThin = 1, kMedium = 2, kThick = 5 };
    switch (weight) {
    case PenWeight::None: return kNone;
    case PenWeight::Medium: return kMedium;
    case PenWeight::Thick: return kThick;
    default: return kThin;
    }
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

} // namespace

CsXlsFormats::CsXlsFormats() {
    // Entry 0 of the fonts and of the cell formats stands in when a table is full, so both
    // defaults go in before anything else. The height 100 becomes 200 twips, or 10 points.
    m_fonts.Enter({.face = "Arial", .height = 100});
    m_formats.Enter({});
    m_colors.Enter(kBlack);
    m_colors.Enter(kWhite);
}

int CsXlsFormats::Enter(const SheetStyle* style, const CString& numberFormat, const SheetBorders& borders,
                        std::optional<COLORREF> fill) {
    Format format{.borders = borders, .fill = fill};
    if (style) {
        SheetStyle font = *style;
        // Alignment and wrapping belong to the cell format. Resetting them in the copy lets styles
        // that differ in nothing else share one font.
        format.alignment = std::exchange(font.alignment, TextAlignment::Left);
        format.wraps = std::exchange(font.wraps, false);
        format.font = m_fonts.Enter(font, kMostFonts).value_or(0);
        if (const std::optional<int> number = m_numberFormats.Enter(numberFormat, kMostNumberFormats))
            format.number = kFirstOwnNumberFormat + *number;
    }
    return kDefault + m_formats.Enter(format, kMostFormats).value_or(0);
}

int CsXlsFormats::ColorIndex(COLORREF color) {
    // With 56 entries the indexes run from 8 to 63, below the system colours 64 and 65. In a full
    // palette the first of the nearest colours wins.
    const std::optional<int> own = m_colors.Enter(color & kWhite, kPaletteSize);
    return kFirstColor +
           (own ? *own : std::ranges::min(std::views::iota(0, kPaletteSize), {}, [&](int index) {
               return Distance(m_colors[index], color);
           }));
}

void CsXlsFormats::AppendFont(std::string& stream, const SheetStyle& font) {
    constexpr int kItalic = 0x02;
    constexpr int kStrikeOut = 0x08;
    constexpr int kTallest = 4090;
    Record(RecordType::Font)
        .Words({2 * std::clamp(font.height, 10, kTallest),
                (font.italic ? kItalic : 0) | (font.strikeOut ? kStrikeOut : 0), ColorIndex(font.color),
                font.bold ? FW_BOLD : FW_NORMAL, 0})
        .Byte(font.underline)
        .Byte(0)
        .Words({EASTEUROPE_CHARSET})
        .ShortString(font.face.IsEmpty() ? m_fonts[0].face : font.face.Left(LF_FACESIZE - 1))
        .AppendTo(stream);
}

void CsXlsFormats::AppendFormat(std::string& stream, const Format& format, bool isStyle) {
    constexpr int kLockedStyle = 0xFFF5;
    constexpr int kLockedCell = 0x0001;
    constexpr int kWraps = 0x08;
    constexpr int kOwnAttributes = 0xFC;
    constexpr std::uint32_t kSolid = 1U << 26;
    constexpr int kSystemForeground = 64;
    constexpr int kSystemBackground = 65;
    const auto line = [&](SheetSide side) -> std::uint32_t { return LineStyle(format.borders[side].weight); };
    const auto color = [&](SheetSide side) -> std::uint32_t {
        // A side without a line asks for no colour, so it takes up no palette entry.
        return line(side) ? ColorIndex(format.borders[side].color) : 0;
    };
    // Number format 0 belongs to cells without text and to those whose format found no room; they
    // keep the general alignment, 0. Others get 1 to 3.
    const int alignment = format.number == 0 ? 0 : 1 + std::clamp(static_cast<int>(format.alignment), 0, 2);

    Record(RecordType::CellFormat)
        .Words({FontIndex(format.font), format.number, isStyle ? kLockedStyle : kLockedCell})
        .Byte(alignment | (format.wraps ? kWraps : 0))
        .Words({0})
        .Byte(isStyle ? 0 : kOwnAttributes)
        .Dword(line(kLeftSide) | line(kRightSide) << 4 | line(kTopSide) << 8 | line(kBottomSide) << 12 |
               color(kLeftSide) << 16 | color(kRightSide) << 23)
        .Dword(color(kTopSide) | color(kBottomSide) << 7 | (format.fill ? kSolid : 0))
        .Words({(format.fill ? ColorIndex(*format.fill) : kSystemForeground) | kSystemBackground << 7})
        .AppendTo(stream);
}

void CsXlsFormats::AppendTo(std::string& stream) {
    for (int copy = 1; copy < kDefaultFontCopies; ++copy)
        AppendFont(stream, m_fonts[0]);
    for (int i = 0; i < m_fonts.GetCount(); ++i)
        AppendFont(stream, m_fonts[i]);
    for (int i = 0; i < m_numberFormats.GetCount(); ++i)
        Record(RecordType::NumberFormat)
            .Words({kFirstOwnNumberFormat + i})
            .String(m_numberFormats[i])
            .AppendTo(stream);
    // Cell formats share one numbering with these 15 style formats, 0 to 14, so entry 0 of
    // m_formats lands on kDefault.
    for (int style = 0; style < kDefault; ++style)
        AppendFormat(stream, {}, true);
    for (int i = 0; i < m_formats.GetCount(); ++i)
        AppendFormat(stream, m_formats[i], false);

    constexpr int kBuiltInStyle = 0x8000;
    Record(RecordType::Style).Words({kBuiltInStyle}).Byte(0).Byte(0xFF).AppendTo(stream);

    Record palette = Record(RecordType::Palette).Words({kPaletteSize});
    for (int i = 0; i < kPaletteSize; ++i)
        palette.Dword(i < m_colors.GetCount() ? m_colors[i] : kIndexedColors[i % kIndexedColors.size()]);
    palette.AppendTo(stream);
}

} // namespace kavina
