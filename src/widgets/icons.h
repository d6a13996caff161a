#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <QIcon>

#include <optional>

class QLabel;

namespace kavina {

/// `LoadIcon("print")` is the built-in file "icons/print.svg", sharp at any size. Its "currentColor" is the
/// palette's text colour. Null when there is no such file.
QIcon LoadIcon(std::string_view name);

/// By the extension alone, so the file need not exist: the desktop's icon for the type, else a sheet of
/// paper that bears the extension.
QIcon GetFileTypeIcon(const CString& path);

/// Shows a built-in picture ("pictures/wizard.svg"), or one of a built-in strip, in the label. `mode` is that
/// of CsSvgDocument::GetImageSize, with the label as the window. False when the picture does not load.
bool SetSvgStaticBitmap(QLabel& label, const CString& name, int mode = 0, std::optional<int> imageIndex = {},
                        std::optional<COLORREF> background = {});

} // namespace kavina
