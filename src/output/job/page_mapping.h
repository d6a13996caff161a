#pragma once

#include "kavina/geometry.h"

namespace kavina {

struct CsPageSetup;
struct CsPrintOptions;

/// The paper in a device, as it is oriented, in tenths of a millimetre.
struct CsPrinterPaper {
    /// The layout's own page, printable to its edges: for a preview when there is no printer.
    static CsPrinterPaper OfLayout(const CsPageSetup& page) noexcept;

    CSize size;
    /// How far the device's (0, 0) lies right of and below the paper's corner.
    CPoint printingOffset;
};

/// The point of a filled page, in print units, that falls on the device's (0, 0): the window origin for that
/// part, from 0. The page setup must be in print units too.
CPoint GetSheetOrigin(const CsPageSetup& page, const CsPrintOptions& options, const CsPrinterPaper& paper,
                      int part);

} // namespace kavina
