#pragma once

/// Decides what of a document is drawn, where and in which order; the objects draw themselves. The caller
/// has mapped (0, 0) to the top left corner of the design area, inside the margins.

namespace kavina {

class CDC;
class ClSekce;
class CRpDoc;
class IDesignView;

/// The layout as it is edited, in layout units: the sections with their strips, the objects, and the
/// selection on top. Without a view, just the objects.
void DrawDesign(CDC& dc, CRpDoc& document, IDesignView* view);

/// One sheet of a filled page, in print units, frames first. `part` counts the sheets of a wide page from 0;
/// the caller's mapping moves that one into view. An addressee goes to the bottom right corner.
void DrawPage(CDC& dc, const CRpDoc& document, const ClSekce& page, int part);

/// The current page and part while the document prints, else the layout.
void Draw(CDC& dc, CRpDoc& document, IDesignView* view = nullptr);

} // namespace kavina
