#pragma once

#include "kavina/print_choices.h"
#include "objects/object_document.h"

namespace kavina {

/// Where a layout goes on paper that is larger than its page. The numbers are stored in the settings.
enum class PaperPlacement { Corner = 0, Center = 1, FarEdge = 2 };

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
