#pragma once

#include <optional>
#include <string>

class QImage;

namespace kavina {

/// The bytes of a GIF file, or nothing when the picture is too large for one. More than 256 colours are
/// dithered, and a pixel is either transparent or opaque.
std::optional<std::string> EncodeGif(const QImage& image);

} // namespace kavina
