#pragma once

#include <optional>
#include <string>

class QImage;

namespace kavina {

/// The bytes of a baseline JPEG file of quality 75, or nothing when the picture is null or too large for
/// one. A picture in shades of grey, or with a palette of them, keeps one channel; transparency is ignored.
/// It needs no image plugin.
std::optional<std::string> EncodeJpeg(const QImage& image);

} // namespace kavina
