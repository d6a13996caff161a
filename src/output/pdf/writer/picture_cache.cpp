#include "output/pdf/writer/picture_cache.h"

#include "kavina/crypto/hash.h"
#include "toolkit/graphics/image_codecs.h"

namespace kavina {
namespace {

constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;
constexpr int kOpaque = 255;

QImage AsArgb(const QImage& image) {
    // Opaque pixels are laid out alike in both, so that one need not be copied.
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

std::span<const QRgb> Row(const QImage& argb, int y) {
    return {reinterpret_cast<const QRgb*>(argb.constScanLine(y)), static_cast<std::size_t>(argb.width())};
}

bool AllPixels(const QImage& argb, const auto& test) {
    for (int y = 0; y < argb.height(); ++y) {
        if (!std::ranges::all_of(Row(argb, y), test))
            return false;
    }
    return true;
}

/// One bit to a pixel; each row starts a new byte.
std::string PackBits(const QImage& argb, const auto& isSet) {
    const std::size_t rowSize = (static_cast<std::size_t>(argb.width()) + 7) / 8;
    std::string bits(rowSize * argb.height(), '\0');
    for (int y = 0; y < argb.height(); ++y) {
        const std::span<const QRgb> row = Row(argb, y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (isSet(row[x]))
                bits[y * rowSize + x / 8] |= static_cast<char>(0x80 >> x % 8);
        }
    }
    return bits;
}

/// The rows without their padding.
std::string PackBytes(const QImage& image, QImage::Format format) {
    const QImage converted = image.convertToFormat(format);
    const std::size_t rowSize = static_cast<std::size_t>(converted.width()) * converted.depth() / 8;
    std::string bytes;
    bytes.reserve(rowSize * converted.height());
    for (int y = 0; y < converted.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(converted.constScanLine(y)), rowSize);
    return bytes;
}

PdfEntries Describe(const QImage& image, int bits, PdfEntry colors) {
    return {{"Type", "/XObject"},
            {"Subtype", "/Image"},
            {"Width", std::to_string(image.width())},
            {"Height", std::to_string(image.height())},
            {"BitsPerComponent", std::to_string(bits)},
            std::move(colors)};
}

int Reduced(int pixels, double length, int resolution) {
    return resolution <= 0 ? pixels
                           : std::clamp(ToCoordinate(length * resolution / kPrintUnitsPerInch), 1, pixels);
}

} // namespace

std::optional<PdfObjectId> CsPdfPicturaCache::Find(const QImage& image, double width, double height) {
    if (image.isNull())
        return std::nullopt;
    const Pixels& pixels = Examine(image);
    const int resolution = pixels.blackAndWhite ? 0 : m_options.resolution;
    const QSize size(Reduced(image.width(), width, resolution), Reduced(image.height(), height, resolution));
    const auto [entry, isNew] = m_stored.try_emplace({pixels.digest, size.width(), size.height()});
    if (!isNew)
        return entry->second;

    const QImage argb = AsArgb(image);
    if (pixels.blackAndWhite) {
        return entry->second =
                   m_file.AddStream(Describe(argb, 1, {"ColorSpace", "/DeviceGray"}),
                                    PackBits(argb, [](QRgb pixel) { return pixel == kWhitePixel; }));
    }
    return entry->second =
               StoreColors(AsArgb(argb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

const CsPdfPicturaCache::Pixels& CsPdfPicturaCache::Examine(const QImage& image) {
    constexpr std::size_t kMostRemembered = 256;
    if (const auto known = m_recent.find(image.cacheKey()); known != m_recent.end())
        return known->second;
    if (m_recent.size() >= kMostRemembered)
        m_recent.clear();

    const QImage argb = AsArgb(image);
    CsHashContext hash;
    bool hashed =
        !argb.isNull() && hash.Open(HashIndex::Sha256) && hash.Update(std::to_string(argb.width()) + ' ');
    for (int y = 0; hashed && y < argb.height(); ++y)
        hashed = hash.Update({reinterpret_cast<const char*>(Row(argb, y).data()), Row(argb, y).size_bytes()});
    if (!hashed || !hash.Finish())
        throw CsException(u8"Obrázek se nepodařilo zpracovat.");
    const bool blackAndWhite =
        AllPixels(argb, [](QRgb pixel) { return pixel == kBlackPixel || pixel == kWhitePixel; });
    return m_recent[image.cacheKey()] = {hash.GetResult()->GetData(), blackAndWhite};
}

std::optional<PdfObjectId> CsPdfPicturaCache::StoreColors(const QImage& image) {
    // Without a soft mask, what is half transparent is blended with the paper.
    const QImage colors =
        m_options.softMasks ? image.convertToFormat(QImage::Format_RGB32) : Flattened(image, kWhite);
    if (colors.isNull())
        return std::nullopt;
    PdfEntries dictionary = Describe(colors, 8, {"ColorSpace", "/DeviceRGB"});
    if (std::optional<PdfEntry> mask = StoreMask(image))
        dictionary.push_back(std::move(*mask));

    if (m_options.compression == PdfImageCompression::Jpeg) {
        if (const std::optional<std::string> jpeg = EncodeImage(colors, ImageFormat::Jpeg)) {
            dictionary.push_back({"Filter", "/DCTDecode"});
            return m_file.AddRawStream(std::move(dictionary), *jpeg);
        }
    }
    return m_file.AddStream(std::move(dictionary), PackBytes(colors, QImage::Format_RGB888));
}

std::optional<PdfEntry> CsPdfPicturaCache::StoreMask(const QImage& image) {
    constexpr int kFaintestShown = 32;
    if (AllPixels(image, [](QRgb pixel) { return qAlpha(pixel) == kOpaque; }))
        return std::nullopt;
    if (m_options.softMasks) {
        return PdfEntry{"SMask", Reference(m_file.AddStream(Describe(image, 8, {"ColorSpace", "/DeviceGray"}),
                                                            PackBytes(image, QImage::Format_Alpha8)))};
    }
    const std::string hidden = PackBits(image, [](QRgb pixel) { return qAlpha(pixel) < kFaintestShown; });
    return PdfEntry{"Mask", Reference(m_file.AddStream(Describe(image, 1, {"ImageMask", "true"}), hidden))};
}

} // namespace kavina
