#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The decoders of the two kinds of Windows metafile, each playing its records on the one GDI player
/// (gdi_player.h) into the text of an SVG document. Records that they do not know or whose parameters are
/// cut short are passed over. The work and the output grow with the size of the file alone.
namespace kavina {

/// A WMF, with or without its placeable header. The picture is the placeable header's box, else the first
/// window that the records set, else the box round what they draw. Nothing for bytes that are no WMF, whose
/// records do not fit in them or lack the end record, or that give no picture. Playing stops once the SVG
/// passes kMostSvgBytes (picture_limits.h), and what it made is given, for its length to tell.
std::optional<std::string> PlayWmfAsSvg(std::string_view bytes);

/// An EMF, whose picture is its header's frame, drawn in the pixels of its reference device and as large as
/// the frame is in pixels of the device's width. Its EMF+ records are passed over: a dual EMF draws the same
/// in records of GDI. Nothing for bytes that are no EMF or whose records do not fit in them; a long SVG as
/// for a WMF.
std::optional<std::string> PlayEmfAsSvg(std::string_view bytes);

} // namespace kavina
