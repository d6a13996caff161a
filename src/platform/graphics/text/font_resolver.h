#pragma once

#include "kavina/cstring.h"
#include "platform/graphics/text/font_face.h"
#include "platform/graphics/text/log_font.h"

#include <vector>

namespace kavina {

/// The font file for a stored font, the same for every device. It needs no display and no Qt application.
///
/// A leading "@" and a final " CE" are dropped from the face name. Arial, Times New Roman and Courier New
/// become the Liberation fonts, which have their metrics. A face that is not installed, or cannot be
/// embedded, gets the Liberation font of its pitch and family. Throws CsException when the system has no
/// usable font at all.
const FontFace& ResolveFont(const LOGFONT& font);

/// The face names that a user may choose from, sorted.
std::vector<CString> ListFontFamilies();

} // namespace kavina
