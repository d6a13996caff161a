#pragma once

#include "objects/text/text.h"

/// What a spreadsheet export takes from a filled page. Lengths are in print units, and y points DOWN from
/// the top of the band.
namespace kavina {

struct SheetStyle {
    CString face;
    int height = 0; ///< Tenths of a point.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = kBlack;
    TextAlignment alignment = TextAlignment::Left;
    bool wraps = false;

    friend auto operator<=>(const SheetStyle&, const SheetStyle&) = default;
};

struct SheetText {
    CRect rect;
    CString text;
    CString markup; ///< Empty unless the text is formatted.
    SheetStyle style;
    char decimalSeparator = ',';
    char thousandsSeparator = ' ';

    friend bool operator==(const SheetText&, const SheetText&) = default;
};

struct SheetBorder {
    PenWeight weight = PenWeight::None;
    COLORREF color = kBlack;

    friend auto operator<=>(const SheetBorder&, const SheetBorder&) = default;
};

/// A level or upright line; a frame is four of them. It may reach into the bands below.
struct SheetLine {
    CRect rect;
    SheetBorder border;

    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

/// The inside of a filled frame, which also may reach into the bands below. The cells that it covers take
/// its colour.
struct SheetFill {
    CRect rect;
    COLORREF color = kWhite;

    friend bool operator==(const SheetFill&, const SheetFill&) = default;
};

struct SheetBand {
    int height = 0;
    bool narrow = false;
    bool skipped = false; ///< It gives no rows, but lines from above pass through it.
    std::vector<SheetText> texts;
    std::vector<SheetLine> lines;
    std::vector<SheetFill> fills; ///< In drawing order: a later one lies over an earlier one.

    friend bool operator==(const SheetBand&, const SheetBand&) = default;
};

} // namespace kavina
