#pragma once

#include "kavina/image.h"

#include <optional>
#include <string>
#include <string_view>

/// Windows metafiles, played as SVG.
namespace kavina {

enum class MetafileKind {
    None,
    Enhanced, ///< EMF, with or without EMF+ records.
    Windows,  ///< WMF, with or without the placeable header.
};

/// Known by the signature alone.
MetafileKind GetMetafileKind(std::string_view bytes);

/// Whether the reader of that kind is there.
bool HasMetafileReader(MetafileKind kind);

struct PlayedMetafile {
    std::optional<std::string> svg;
    /// Of no SVG: Malformed, a limit that the reader passed, or the EMF+ library that it lacks.
    ImageError error = ImageError::None;
};

/// What the library that plays EMF+ records lacks, as the end of a sentence; empty when it lacks nothing.
CString DescribeEmfPlusLibraryShortfall();

/// The picture as the text of an SVG document; nothing for bytes that are no metafile or that the reader
/// cannot play. Both kinds are read in the isolated reader (platform/system/process.h), within the limits
/// of picture_limits.h, so that a damaged file cannot crash or hang the caller. The last few results are
/// kept.
PlayedMetafile ReadMetafileAsSvg(std::string_view bytes);

} // namespace kavina
