/*
 * Turns the bytes of picture files into a QImage and back, and scales or flattens such images.
 * Decoding takes the first entry of a signature table that fits and leaves the bytes to its
 * decoder alone, which refuses too large a declared size before it decodes any pixels. Encoding
 * looks the format up in a second table, then goes to a writer of our own or to Qt's.
 */
#include "toolkit/graphics/image_codecs.h"

#include "platform/graphics/qt_color.h"
#include "platform/values/scope.h"
#include "toolkit/graphics/gif_writer.h"
#include "toolkit/graphics/jpeg_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <webp/decode.h>

namespace kavina {
namespace {

using namespace std::string_view_literals;

DecodedImage Failure(ImageError error) {
    return {{}, error};
}

DecodedImage DecodeWithQt(std::string_view bytes, const char* format) {
    // Borrows the bytes without a copy, so they must stay alive until the read below is done.
    QByteArray data = QByteArray::fromRawData(bytes.data(), std::ssize(bytes));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection on, Qt could go by the content and try other formats than the named one.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // A size that the reader cannot tell is -1 by -1, which counts as one pixel and passes; the
    // read below then decides.
    if (!IsWithinPixelLimit(size.width(), size.height()))
        return Failure(ImageError::TooLarge);

    // Qt's own limit is lower than ours. It still guards what a file declares deeper inside.
    constexpr int kLimitInMegabytes = kMaxImagePixels * sizeof(QRgb) / (1 << 20) + 1;
    // The allocation limit is one for the whole process, so the earlier value is put back on
    // leaving, whatever the read gives. The + 1 above makes up for the division, which drops any
    // part of a megabyte.
    const CsScopeExit restore(
        [limit = QImageReader::allocationLimit()] { QImageReader::setAllocationLimit(limit); });
    QImageReader::setAllocationLimit(kLimitInMegabytes);
    QImage image = reader.read();
    return image.isNull() ? Failure(ImageError::Malformed) : DecodedImage{std::move(image)};
}

DecodedImage DecodeWebP(std::string_view bytes, const char*) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    WebPBitstreamFeatures features;
    // Reads the header alone, so the size is known before memory is taken for the pixels.
    if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK)
        return Failure(ImageError::Malformed);
    if (!IsWithinPixelLimit(features.width, features.height))
        return Failure(ImageError::TooLarge);
    QImage image(features.width, features.height,
                 features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The null test comes first, since an image that got no memory has no bits to write to. The
    // decoder is told the buffer's size and row length, and fails if the picture does not fit.
    if (image.isNull() || !WebPDecodeBGRAInto(data, bytes.size(), image.bits(), image.sizeInBytes(),
                                              static_cast<int>(image.bytesPerLine())))
        return Failure(ImageError::Malformed);
    return {std::move(image)};
}

struct Decoder {
    std::size_t offset;
    std::string_view signature;
    DecodedImage (*decode)(std::string_view bytes, const char* format);
    const char* format = nullptr;
};

// Signatures with a zero byte need the sv suffix: a view made from a plain literal ends at the
// first zero, so ICO's would be empty and fit any bytes.
constexpr Decoder kDecoders[] = {
    {0, "\x89PNG", DecodeWithQt, "png"},    {0, "\xFF\xD8\xFF", DecodeWithQt, "jpeg"},
    {0, "BM", DecodeWithQt, "bmp"},         {0, "GIF8", DecodeWithQt, "gif"},
    {0, "II*\0"sv, DecodeWithQt, "tiff"},   {0, "MM\0*"sv, DecodeWithQt, "tiff"},
    {0, "\0\0\1\0"sv, DecodeWithQt, "ico"}, {8, "WEBP", DecodeWebP},
};

struct Encoder {
    ImageFormat format;
    const char* mimeType;
    const char* qtFormat; ///< Null where we write it ourselves.
    bool keepsAlpha;
};

// AsHeld is written as PNG. An entry with a null qtFormat needs a branch of its own in
// EncodeImage, ahead of the save.
constexpr Encoder kEncoders[] = {
    {ImageFormat::AsHeld, "image/png", "png", true},   {ImageFormat::Bmp, "image/bmp", "bmp", false},
    {ImageFormat::Jpeg, "image/jpeg", nullptr, false}, {ImageFormat::Gif, "image/gif", nullptr, true},
    {ImageFormat::Tiff, "image/tiff", "tiff", true},   {ImageFormat::Png, "image/png", "png", true},
};

const Encoder* FindEncoder(ImageFormat format) {
    const auto* found = std::ranges::find(kEncoders, format, &Encoder::format);
    return found == std::end(kEncoders) ? nullptr : found;
}

} // namespace

bool IsWithinPixelLimit(double width, double height) {
    // Worked in doubles, since 65536 by 65536 would overflow a 32-bit int. Raising each side to 1
    // keeps a zero or negative one from cancelling the other.
    return std::max(width, 1.0) * std::max(height, 1.0) <= kMaxImagePixels;
}

DecodedImage DecodeImage(std::string_view bytes) {
    for (const Decoder& decoder : kDecoders) {
        // The size test goes first because substr throws for an offset past the end.
        if (bytes.size() > decoder.offset && bytes.substr(decoder.offset).starts_with(decoder.signature))
            return decoder.decode(bytes, decoder.format);
    }
    return Failure(ImageError::Malformed);
}

std::optional<std::string> EncodeImage(const QImage& image, ImageFormat format) {
    const Encoder* encoder = FindEncoder(format);
    if (!encoder || image.isNull())
        return std::nullopt;
    if (format == ImageFormat::Gif)
        return EncodeGif(image);
    if (format == ImageFormat::Jpeg)
        return EncodeJpeg(Flattened(image, kWhite)); // Qt would load every image plugin to find its writer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!(encoder->keepsAlpha ? image : Flattened(image, kWhite)).save(&buffer, encoder->qtFormat))
        return std::nullopt;
    return buffer.data().toStdString();
}

CString GetImageMimeType(ImageFormat format) {
    const Encoder* encoder = FindEncoder(format);
    return encoder ? encoder->mimeType : "";
}

QImage ScaleImageByPercent(const QImage& image, int widthPercent, int heightPercent) {
    // Cuts fractions off but keeps one pixel: 15 at 50 percent is 7.5 and gives 7, while 1 at 10
    // percent is 0.1 and gives 1.
    const auto scale = [](double length, int percent) {
        return std::max(1.0, std::trunc(length * percent / 100));
    };
    const double width = scale(image.width(), widthPercent);
    const double height = scale(image.height(), heightPercent);
    // Tested before the casts to int: as both sides are at least 1, neither alone can be over the
    // limit once the product is within it.
    if (image.isNull() || !IsWithinPixelLimit(width, height))
        return {};
    return image.scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QImage Flattened(const QImage& image, COLORREF background) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(ColorRefToArgb(background));
    // The painter is a temporary, so it has finished with the image by the end of this statement,
    // before the return.
    QPainter(&flat).drawImage(flat.rect(), image);
    return flat;
}

} // namespace kavina
