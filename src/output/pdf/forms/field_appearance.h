#pragma once

#include "output/pdf/forms/form_fonts.h"

namespace kavina {

/// The numbers are those of a field's "Q".
enum class FieldAlignment { Left = 0, Center = 1, Right = 2 };

/// In points.
struct FieldBox {
    double width;
    double height;
    int size; ///< Of the font; 0 lets the box decide.
    FieldAlignment alignment;

    bool IsMultiLine() const { return height > 30; }
};

/// The content stream that shows the text in the box, shrunk until it fits.
std::string DrawFieldText(const FieldBox& box, const CString& text, IFormFont& font);

} // namespace kavina
