#pragma once

namespace kavina {

/// The sheet of a label report, as the dialog "Nastavení štítků" shows it. Lengths are in tenths of a
/// millimetre.
struct LabelSheet {
    int paperFormat = 1; ///< The layout's `StrFormat`.
    bool landscape = false;
    int paperWidth = 0;
    int paperHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int parts = 1;
    int labelWidth = 0;
    int labelHeight = 0;
    int horizontalGap = 0;
    int verticalGap = 0;

    // Only these go back to the report.
    int firstLabel = 1;    ///< From 1.
    bool fillDown = false; ///< Column by column.
    int labelsAcross = 1;
    int labelsDown = 1;
};

} // namespace kavina
