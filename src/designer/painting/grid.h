#pragma once

#include "kavina/geometry.h"

namespace kavina {

class CDC;
class CoSekce;

/// Over what can be seen of the section, counted from its top left corner: dots, or dotted lines for a step
/// of more than 5 mm.
void DrawGrid(CDC& dc, const CoSekce& section, int step, COLORREF color);

} // namespace kavina
