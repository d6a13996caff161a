#pragma once

namespace kavina {

class CRpDoc;

/// Shrinks the box of the layout's picture "automapa.bmp" to the proportions that the host gave for the map:
/// evenly from both sides, or from below together with its section. Does nothing without proportions.
void FitAutoMapPicture(CRpDoc& document);

} // namespace kavina
