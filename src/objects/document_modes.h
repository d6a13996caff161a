#pragma once

#include "kavina/geometry.h"

namespace kavina {

/// Print units for each layout unit.
inline constexpr int kPrintScale = 5;

enum class ScaleMode {
    Print, ///< Into print units while printing or previewing; back at `kScalingBack`.
    Load,  ///< From the hundredths of a millimetre of an old file, while one is read.
};

/// The states of a document that decide how its objects scale, draw and store themselves.
struct CsDocumentModes {
    /// The print level while the last print ends, and while a print backup is read.
    static constexpr int kScalingBack = 99;

    /// Not 0 while pages are made, stored or shown.
    int printLevel = 0;
    bool preview = false;
    /// Otherwise lines and texts are black and nothing is filled.
    bool colorOutput = true;
    /// Objects use their short forms.
    bool printBackup = false;
    /// For the clipboard: a text stores its whole font, not an index into this document's table.
    bool fullFonts = false;
    /// Set only while a layout file older than version 6 is read.
    bool oldUnits = false;
    /// The document was made for a host's output, not for the designer.
    bool hostDriven = false;

    bool IsPrinting() const { return printLevel != 0; }
    bool InPrintUnits() const { return IsPrinting() || preview; }

    /// Division truncates toward zero; multiplication saturates.
    [[nodiscard]] int ScaleLength(int length, ScaleMode mode) const;
    [[nodiscard]] CPoint ScalePoint(CPoint point, ScaleMode mode) const;
    [[nodiscard]] CSize ScaleSize(CSize size, ScaleMode mode) const;
    [[nodiscard]] CRect ScaleRect(const CRect& rect, ScaleMode mode) const;
};

} // namespace kavina
