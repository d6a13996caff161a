#pragma once

#include "toolkit/graphics/bitmaps.h"

class QPainter;

namespace kavina {

/// Each of the three marks is followed by its hot, pressed and disabled look.
enum class CheckBoxState {
    Unchecked = 1,
    UncheckedHot,
    UncheckedPressed,
    UncheckedDisabled,
    Checked,
    CheckedHot,
    CheckedPressed,
    CheckedDisabled,
    Mixed,
    MixedHot,
    MixedPressed,
    MixedDisabled,
};

/// The box of the application's style at its own size, centred in a rectangle of pixels.
void DrawThemedCheckBox(QPainter& painter, const CRect& rect, CheckBoxState state);
void DrawCheckBox(QPainter& painter, const CRect& rect, bool ticked);

CImageList MakeCheckBoxImageList(CSize imageSize, const std::vector<CheckBoxState>& states);

} // namespace kavina
