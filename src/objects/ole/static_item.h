#pragma once

#include "objects/ole/ole_item.h"

namespace kavina {

/// The size that the picture's resolution gives it, in hundredths of a millimetre; at least 1 mm each way.
CSize GetImageExtent(const QImage& image);

/// An item that is nothing but this picture, on white. Throws a CsException when it cannot be encoded.
std::unique_ptr<CItemOle> MakeStaticItem(const QImage& image);

} // namespace kavina
