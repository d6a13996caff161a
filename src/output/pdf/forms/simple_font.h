#pragma once

#include "output/pdf/forms/form_fonts.h"

/// Fonts with one byte to a character, which have a descriptor and an array of widths.
namespace kavina {

/// What the font's own dictionaries say, moved from its encoding to code page 1250.
FormFontMetrics ReadDeclaredMetrics(QpdfHandle font);

/// The same face with the encoding and the widths of code page 1250.
QpdfHandle MakeFontFor1250(QPDF& pdf, QpdfHandle font, const CString& name, const FormFontMetrics& metrics);

} // namespace kavina
