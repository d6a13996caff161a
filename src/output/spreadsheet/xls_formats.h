#pragma once

#include "output/spreadsheet/biff.h"
#include "output/spreadsheet/catalogue.h"
#include "output/spreadsheet/table.h"

namespace kavina {

/// The fonts, colours, number formats and cell formats of a workbook. Once one of its tables is full, a new
/// entry gets the nearest colour or the default look; the values are never affected.
class CsXlsFormats {
public:
    /// The index of the cell format for a cell that has none.
    static constexpr int kDefault = 15;

    CsXlsFormats();

    /// `style` is null for a cell without text. Returns the index of the cell format.
    int Enter(const SheetStyle* style, const CString& numberFormat, const SheetBorders& borders,
              std::optional<COLORREF> fill);
    void AppendTo(std::string& stream);

private:
    struct Format {
        int font = 0;
        int number = 0;
        TextAlignment alignment = TextAlignment::Left;
        bool wraps = false;
        SheetBorders borders;
        std::optional<COLORREF> fill;

        friend auto operator<=>(const Format&, const Format&) = default;
    };

    int ColorIndex(COLORREF color);
    void AppendFont(std::string& stream, const SheetStyle& font);
    void AppendFormat(std::string& stream, const Format& format, bool isStyle);

    CsCatalogue<SheetStyle> m_fonts;
    CsCatalogue<CString> m_numberFormats;
    CsCatalogue<Format> m_formats;
    CsCatalogue<COLORREF> m_colors;
};

} // namespace kavina
