/*
 * Turns a QImage into the bytes of a GIF in memory. EncodeGif refuses sides that are too long, has
 * ToIndexed reduce the picture to a palette, and has WritePicture hand palette and rows to giflib,
 * which sends its output through Append into a string. Transparency passes between the two steps
 * as a palette entry with an alpha of 0.
 */
#include "toolkit/graphics/gif_writer.h"

#include "toolkit/graphics/image_codecs.h"

#include <gif_lib.h>

#include <array>

namespace kavina {
namespace {

// The format stores width and height in 16 bits each: 65535 still fits, 65536 does not.
constexpr int kLongestSide = 0xFFFF;
constexpr int kBitsPerPixel = 8;
constexpr int kPaletteSize = 1 << kBitsPerPixel;

/// With one transparent colour at most, which is all that the format has.
QImage ToIndexed(const QImage& image) {
    // Qt keeps the exact colours only of a picture without alpha, so transparency is added afterwards.
    const QImage opaque = Flattened(image, kWhite).convertToFormat(QImage::Format_RGB32);
    QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8);
    if (!image.hasAlphaChannel())
        return indexed;
    // A full palette has no entry to spare for transparency, so the colours are reduced again with
    // dithering.
    if (indexed.colorCount() == kPaletteSize)
        indexed = opaque.convertToFormat(QImage::Format_Indexed8, Qt::PreferDither);
    // Two colours give index 2, and setColor lengthens the palette for it; a full palette gives up
    // entry 255, since a pixel's byte cannot hold 256.
    const int transparent = std::min(indexed.colorCount(), kPaletteSize - 1);
    indexed.setColor(transparent, 0);

    constexpr int kHalfOpaque = 128;
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            // Alpha 127 becomes transparent, while 128 keeps its colour as blended with white.
            if (qAlpha(image.pixel(x, y)) < kHalfOpaque)
                indexed.setPixel(x, y, transparent);
        }
    }
    return indexed;
}

// Giflib takes a returned count other than `size` for a failed write.
int Append(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size);
    return size;
}

bool WritePicture(GifFileType* gif, QImage indexed) {
    std::array<GifColorType, kPaletteSize> colors{};
    GraphicsControlBlock control{.TransparentColor = NO_TRANSPARENT_COLOR};
    for (int i = 0; i < indexed.colorCount(); ++i) {
        const QRgb color = indexed.color(i);
        colors[i] = {GifByteType(qRed(color)), GifByteType(qGreen(color)), GifByteType(qBlue(color))};
        if (qAlpha(color) == 0)
            control.TransparentColor = i;
    }
    const ColorMapObject palette{kPaletteSize, kBitsPerPixel, false, colors.data()};
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());

    EGifSetGifVersion(gif, true);
    // Giflib's failure value is 0, so the chain stops at the first part not written; the format
    // needs this order.
    bool written = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), kBitsPerPixel, 0, &palette) &&
                   EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, extension.size(), extension.data()) &&
                   EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr);
    // QImage pads its rows to multiples of four bytes, so they go one by one, without the padding.
    for (int y = 0; written && y < indexed.height(); ++y)
        written = EGifPutLine(gif, indexed.scanLine(y), indexed.width());
    return written;
}

} // namespace

std::optional<std::string> EncodeGif(const QImage& image) {
    if (image.width() > kLongestSide || image.height() > kLongestSide)
        return std::nullopt;
    QImage indexed = ToIndexed(image);
    std::string bytes;
    GifFileType* gif = indexed.isNull() ? nullptr : EGifOpen(&bytes, Append, nullptr);
    if (!gif)
        return std::nullopt;
    const bool written = WritePicture(gif, std::move(indexed));
    // Closing writes the trailer through Append and frees the handle, so it comes before `bytes`
    // is moved and also after a failed write.
    const bool closed = EGifCloseFile(gif, nullptr) == GIF_OK;
    return written && closed ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace kavina
