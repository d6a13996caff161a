#pragma once

#include "objects/object.h"

namespace kavina {

/// Where an object goes when a handle is dragged to a point of its section. A corner keeps the proportions
/// and follows the coordinate that asks for more, within the design width; an edge moves freely.
CRect ResizeProportional(const CoObj& object, Handle handle, CPoint point);

} // namespace kavina
