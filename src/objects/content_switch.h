#pragma once

#include "kavina/geometry.h"

/// What charts, pictures and other costly objects show on the designer's screen in place of their content.

namespace kavina {

class CDC;
class CoObj;
class CString;

/// The designer's switch "Obsah objektu". It has no effect on output.
extern bool g_bShowObjectContent;

/// Whether the object is being drawn for a printer, a preview or an export.
bool IsOutput(const CoObj& object, const CDC& dc);

/// A black hairline round the box.
void DrawEmptyFrame(CDC& dc, const CRect& box, bool dotted = false);

/// A box with one diagonal.
void DrawCrossedPlaceholder(CDC& dc, const CRect& box);

/// A white box with a caption in the default font of the object's document.
void DrawCaptionedPlaceholder(CDC& dc, const CRect& box, const CoObj& object, const CString& caption,
                              COLORREF color = kBlack);

} // namespace kavina
