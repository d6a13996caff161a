#pragma once

#include "kavina/image.h"

#include <QImage>

#include <optional>

/// Raster pictures to and from the bytes of their files.
namespace kavina {

/// The image is null exactly when there is an error.
struct DecodedImage {
    QImage image;
    ImageError error = ImageError::None;
};

bool IsWithinPixelLimit(double width, double height);

/// BMP, GIF, ICO, JPEG, PNG, TIFF or WebP, known by its signature; no other reader ever sees the bytes.
/// The declared size is checked before anything is decoded.
DecodedImage DecodeImage(std::string_view bytes);

/// Nothing for a null image or an unknown format. JPEG and BMP turn transparency white.
std::optional<std::string> EncodeImage(const QImage& image, ImageFormat format);

/// Empty for an unknown format.
CString GetImageMimeType(ImageFormat format);

/// At least one pixel each way; null when the result would pass the pixel limit.
QImage ScaleImageByPercent(const QImage& image, int widthPercent, int heightPercent);

/// The picture laid over a colour, without an alpha channel.
QImage Flattened(const QImage& image, COLORREF background);

} // namespace kavina
