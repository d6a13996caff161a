#pragma once

#include "output/pdf/forms/form_fonts.h"

namespace kavina {

/// The numbers are those of a field's "Q".
enum class FieldAlignment { Left = 0, Center = 1, Right = 2 };

/// The border styles of a widget's "BS" that are drawn as such; the others are drawn solid.
enum class FieldBorderStyle { Solid, Dashed, Underline };

/// In points, along the text: a widget turned by a quarter has its width and height swapped here.
struct FieldBox {
    double width;
    double height;
    int size; ///< Of the font; 0 lets the box decide.
    FieldAlignment alignment;
    bool multiLine = false;
    /// Operators that set a colour, as "0 0 1 rg"; empty for none. The text's is black when empty.
    std::string textColor;
    std::string background;
    std::string border; ///< A stroking colour.
    double borderWidth = 1;
    FieldBorderStyle borderStyle = FieldBorderStyle::Solid;
    std::vector<double> dashes;
};

/// The content stream that shows the text in the box, shrunk until it fits, over its background and border.
std::string DrawFieldText(const FieldBox& box, const CString& text, IFormFont& font);

} // namespace kavina
