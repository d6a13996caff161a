#pragma once

#include <QColor>

namespace kavina {

/// The colours of all that surrounds a layout, made from the application's palette.
struct CsDesignColors {
    QColor desk; ///< Behind the paper.
    QColor face; ///< Strips and captions.
    QColor edge;
    QColor grid;
    QColor ruler;
    QColor text;
    QColor faintText;
    QColor accent;
    QColor accentTint;
};

CsDesignColors GetDesignColors();

} // namespace kavina
