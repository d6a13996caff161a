#pragma once

#include "kavina/pdf_settings.h"
#include "platform/graphics/shape.h"
#include "platform/graphics/text/log_font.h"

/// The look and place of the watermark, for the exporter and for a preview.
namespace kavina {

/// Unrotated.
LOGFONT GetWatermarkFont(const tsPdfExportSettings& settings);

/// The point that the text is centred on and turned about, from the page's top left corner. At an edge the
/// turned text keeps `margin` from it. All lengths are in one unit, of the caller's choice.
PagePoint PlaceWatermark(const tsPdfExportSettings& settings, const PageRect& page, double textWidth,
                         double margin);

} // namespace kavina
