#pragma once

#include "objects/object_document.h"

namespace kavina {

/// Where a layout goes on paper that is larger than its page. The numbers are stored in the settings.
enum class PaperPlacement { Corner = 0, Center = 1, FarEdge = 2 };

/// The numbers are those of `RpSetDupplex`.
enum class Duplex { PrinterDefault = 0, Simplex = 1, Vertical = 2, Horizontal = 3 };

/// The user's preferences, which no layout stores.
struct CsPrintOptions {
    /// All but `duplex`, each from the setting of its name.
    static CsPrintOptions FromSettings();

    bool copies = false;     ///< The printer makes the copies, not the library.
    bool blackColor = false; ///< Print in black only.
    bool setPaper = true;    ///< Give the printer the layout's paper format.
    PaperPlacement centerPaper = PaperPlacement::Corner;
    Duplex duplex = Duplex::PrinterDefault;

    /// "FontName" and "FontSize": the font of new texts.
    CsDefaultFont font{"Arial", 9};
};

} // namespace kavina
