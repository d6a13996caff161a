#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavina {

/// A WMF, with or without its placeable header, played record by record into the text of an SVG document.
/// The picture is the placeable header's box, else the first window that the records set, else the box
/// round what they draw. Records that it does not know or whose parameters are cut short are passed over.
/// Nothing for bytes that are no WMF, whose records do not fit in them or lack the end record, or that give
/// no picture, or whose SVG would pass 64 MiB. The work and the output grow with the size of the file alone.
std::optional<std::string> PlayWmfAsSvg(std::string_view bytes);

} // namespace kavina
