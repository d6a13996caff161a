#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Pieces of the SVG into which metafiles are played, shared by the readers of both kinds.
namespace kavina {

/// A number as SVG writes it: at most four decimals, and no trailing zeros.
std::string SvgNumber(double value);

/// UTF-8 text without the control characters but tab and line ends, DEL and those of U+0080 to U+009F too:
/// they have no glyph, and the SVG renderer fails on some of them in large text.
std::string WithoutControlCharacters(std::string text);

/// A colour of the form 0x00BBGGRR as "#RRGGBB".
std::string SvgColor(std::uint32_t colorRef);

/// A hatched brush as a `<pattern>`: lines of `color`, `tile` user units apart, over `background` when the
/// background is opaque and over nothing otherwise. `style` is one of HS_HORIZONTAL (0), HS_VERTICAL,
/// HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS and HS_DIAGCROSS (5); any other is drawn as the last.
std::string HatchPattern(std::string_view id, std::uint32_t style, std::uint32_t color,
                         std::optional<std::uint32_t> background, double tile);

/// A bitmap that is drawn `width` x `height` pixels as a PNG in a data URI. GDI stretches a bitmap by
/// repeating its pixels, and the SVG renderer smooths them; so one that is enlarged has each pixel repeated
/// as often as kMostEnlargedBitmapPixels allows (picture_limits.h), and as `pixelsLeft` allows, from which
/// the pixels made are taken. Nothing for a null image.
std::optional<std::string> BitmapDataUri(const QImage& image, double width, double height,
                                         std::int64_t& pixelsLeft);

/// The largest font that a picture's text may have: four times the picture's larger side, or ten thousand
/// units for a picture of no size. The renderer fails on a font beyond what it can make, and of such text
/// no more than a piece of a letter would show.
double LargestFontSize(double width, double height);

/// Every font size of an SVG that another reader made bounded so, in the units of its view box, else of
/// its size.
std::string WithBoundedFontSizes(std::string svg);

} // namespace kavina
