#pragma once

#include "engine/model/print_options.h"

namespace kavina {

/// How far objects move, in tenths of a millimetre.
struct CsDesignSteps {
    static CsDesignSteps FromSettings();

    int grid = 25;
    int cursor = 10;
};

/// All that the dialog "Nastavení" keeps for the user.
struct CsDesignerSettings {
    static CsDesignerSettings FromSettings();
    /// Stores no password. False when something could not be written.
    [[nodiscard]] bool Save() const;

    CString database;
    CsDesignSteps steps;
    CsPrintOptions options;
};

} // namespace kavina
