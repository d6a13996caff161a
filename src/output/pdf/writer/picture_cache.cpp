/*
 * Turns rasters into PDF image objects and remembers them by raster and stored size, so that a
 * second request gets the first one's object. A picture of only opaque black and white is stored
 * at full size with one bit to a pixel. Any other is scaled to the size it needs and stored as
 * RGB, with its transparency in a mask object of its own. Both ways read the pixels through
 * ForEachRow, which hides the raster's format from them. Where JPEG is wanted but the encoder
 * gives nothing, the plain RGB bytes are stored instead.
 */
#include "output/pdf/writer/picture_cache.h"

#include "toolkit/graphics/image_codecs.h"

namespace kavina {
namespace {

// These are compared as whole pixels, alpha included, so transparent black or white does not make
// a picture black and white.
constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;
constexpr int kOpaque = 255;

enum class Alpha { Straight, AsHeld };

/// Calls `visit` with each row as 32-bit pixels: ARGB32, or with Alpha::AsHeld also ARGB32 premultiplied,
/// where opaque black and white are the same. It converts a row at a time: Qt would convert a large picture
/// on several threads, which a short export only waits for.
void ForEachRow(const QImage& image, const auto& visit, Alpha alpha = Alpha::Straight) {
    const auto rowOf = [](const QImage& rows, int y) {
        return std::span(reinterpret_cast<const QRgb*>(rows.constScanLine(y)),
                         static_cast<std::size_t>(rows.width()));
    };
    // Opaque pixels are laid out alike in both.
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32 ||
        (alpha == Alpha::AsHeld && image.format() == QImage::Format_ARGB32_Premultiplied)) {
        for (int y = 0; y < image.height(); ++y)
            visit(rowOf(image, y));
        return;
    }
    // Formats other than the 32-bit ones above, such as an indexed one, are converted as a whole,
    // since their rows cannot be read as QRgb.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            visit(rowOf(argb, y));
        return;
    }
    // One buffer serves all rows, so `visit` must not keep its span after it returns.
    std::vector<QRgb> row(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        std::ranges::transform(rowOf(image, y), row.begin(),
                               [](QRgb pixel) { return qUnpremultiply(pixel); });
        visit(std::span<const QRgb>(row));
    }
}

/// One bit to a pixel; each row starts a new byte. `isSet` sees straight alpha.
std::string PackBits(const QImage& image, const auto& isSet) {
    // Rounded up to whole bytes: a row of 10 pixels takes 17 / 8 = 2 bytes, and its last 6 bits
    // stay 0.
    const std::size_t rowSize = (static_cast<std::size_t>(image.width()) + 7) / 8;
    std::string bits(rowSize * image.height(), '\0');
    char* rowBits = bits.data();
    ForEachRow(image, [&](std::span<const QRgb> row) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The leftmost pixel is the highest bit of its byte, as PDF reads it: pixel 10 sets
            // 0x80 >> 2 = 0x20 in byte 1.
            if (isSet(row[x]))
                rowBits[x / 8] |= static_cast<char>(0x80 >> x % 8);
        }
        rowBits += rowSize;
    });
    return bits;
}

/// The colours as RGB bytes and the alpha channel as grey ones, without padding.
struct SplitPixels {
    std::string colors;
    std::string alpha;
    bool opaque = true;
};

// The two pointers run through their buffers without a gap, which relies on ForEachRow giving each
// row once, from the top down. One pixel with an alpha below 255 is enough to clear `opaque`, and
// the caller then adds a mask.
SplitPixels Split(const QImage& image) {
    const std::size_t pixels = static_cast<std::size_t>(image.width()) * image.height();
    SplitPixels split{std::string(3 * pixels, '\0'), std::string(pixels, '\0')};
    auto* color = reinterpret_cast<unsigned char*>(split.colors.data());
    auto* alpha = reinterpret_cast<unsigned char*>(split.alpha.data());
    ForEachRow(image, [&](std::span<const QRgb> row) {
        for (const QRgb pixel : row) {
            *color++ = static_cast<unsigned char>(qRed(pixel));
            *color++ = static_cast<unsigned char>(qGreen(pixel));
            *color++ = static_cast<unsigned char>(qBlue(pixel));
            *alpha++ = static_cast<unsigned char>(qAlpha(pixel));
            split.opaque = split.opaque && qAlpha(pixel) == kOpaque;
        }
    });
    return split;
}

/// Gives the colours of pixels that are not shown those of the shown pixels near them, a pixel further at
/// each pass; what none reaches is the paper's white. JPEG blurs each colour into the others of its block,
/// and the black of what is transparent would draw grey seams round a white shape beside it.
void SpreadShownColors(std::string& colors, const std::string& alpha, int width, int height) {
    constexpr int kPasses = 16; // Across two blocks of JPEG.
    const auto pixels = static_cast<std::size_t>(width) * height;
    // A pixel is queued when it enters a frontier and known once it has its colour. The state
    // between keeps a pixel with several known neighbours from being entered more than once.
    enum : std::uint8_t { kHidden, kQueued, kKnown };
    std::vector<std::uint8_t> state(pixels);
    const auto forEachNeighbour = [&](std::size_t at, const auto& visit) {
        const std::size_t x = at % width;
        // The tests on x keep the end of one row from counting as a neighbour of the start of the
        // next. Above and below need only the bounds of the whole buffer.
        if (x > 0)
            visit(at - 1);
        if (x + 1 < static_cast<std::size_t>(width))
            visit(at + 1);
        if (at >= static_cast<std::size_t>(width))
            visit(at - width);
        if (at + width < pixels)
            visit(at + width);
    };
    std::vector<std::size_t> frontier;
    for (std::size_t at = 0; at < pixels; ++at)
        state[at] = alpha[at] != 0 ? kKnown : kHidden;
    // The first frontier is made of the hidden pixels that touch a shown one.
    for (std::size_t at = 0; at < pixels; ++at) {
        if (state[at] != kKnown)
            continue;
        forEachNeighbour(at, [&](std::size_t next) {
            if (state[next] == kHidden) {
                state[next] = kQueued;
                frontier.push_back(next);
            }
        });
    }
    std::vector<std::size_t> next;
    for (int pass = 0; pass < kPasses && !frontier.empty(); ++pass) {
        for (const std::size_t at : frontier) {
            int sums[3] = {0, 0, 0};
            int count = 0;
            forEachNeighbour(at, [&](std::size_t beside) {
                // Only known neighbours enter the average: a pixel between reds of 200 and 100,
                // with its other neighbours still hidden, gets 150.
                if (state[beside] != kKnown)
                    return;
                for (int channel = 0; channel < 3; ++channel)
                    sums[channel] += static_cast<unsigned char>(colors[3 * beside + channel]);
                ++count;
            });
            for (int channel = 0; channel < 3; ++channel)
                colors[3 * at + channel] = static_cast<char>(sums[channel] / std::max(count, 1));
        }
        next.clear();
        // Marked only when the whole frontier has its colours. Otherwise a pixel could average one
        // from its own pass, and the result would depend on the order within the frontier.
        for (const std::size_t at : frontier)
            state[at] = kKnown;
        for (const std::size_t at : frontier) {
            forEachNeighbour(at, [&](std::size_t beside) {
                if (state[beside] == kHidden) {
                    state[beside] = kQueued;
                    next.push_back(beside);
                }
            });
        }
        std::swap(frontier, next);
    }
    // This also covers the pixels queued for a pass that never came, and a picture in which
    // nothing is shown.
    for (std::size_t at = 0; at < pixels; ++at) {
        if (state[at] != kKnown)
            colors.replace(3 * at, 3, 3, '\xFF');
    }
}

// The entries that pictures and masks have in common. `colors` is a colour space or, for a one-bit
// mask, ImageMask, beside which PDF allows no colour space.
PdfEntries Describe(const QImage& image, int bits, PdfEntry colors) {
    return {{"Type", "/XObject"},
            {"Subtype", "/Image"},
            {"Width", std::to_string(image.width())},
            {"Height", std::to_string(image.height())},
            {"BitsPerComponent", std::to_string(bits)},
            std::move(colors)};
}

// The pixels that this length needs at the resolution, at least one and never more than there are:
// over two inches at 300 to the inch, 3000 pixels become 600 and 400 stay 400. `pixels` must be at
// least 1 for the clamp, which Find ensures by turning null images away.
int Reduced(int pixels, double length, int resolution) {
    return resolution <= 0 ? pixels
                           : std::clamp(ToCoordinate(length * resolution / kPrintUnitsPerInch), 1, pixels);
}

bool IsBlackAndWhite(const QImage& image) {
    bool blackAndWhite = true;
    ForEachRow(
        image,
        [&](std::span<const QRgb> row) {
            blackAndWhite = blackAndWhite && std::ranges::all_of(row, [](QRgb pixel) {
                                return pixel == kBlackPixel || pixel == kWhitePixel;
                            });
        },
        Alpha::AsHeld);
    return blackAndWhite;
}

} // namespace

std::optional<PdfObjectId> CsPdfPicturaCache::Find(const QImage& image, double width, double height) {
    if (image.isNull())
        return std::nullopt;
    // The key holds the reduced size, not the drawn one, so drawings of slightly different sizes
    // share an object when they round to the same pixels.
    const QSize requested(Reduced(image.width(), width, m_options.resolution),
                          Reduced(image.height(), height, m_options.resolution));
    const auto [entry, isNew] =
        m_stored.try_emplace({image.cacheKey(), requested.width(), requested.height()});
    if (!isNew)
        return entry->second;

    if (IsBlackAndWhite(image)) {
        // Never reduced, so one object serves every size.
        auto whole = entry;
        // A reduced request shares the object of the full size, which is stored now if no request
        // has done so: a code 1000 pixels wide, asked for at 300 and at 500, makes three entries
        // but one object. `entry` stays valid because a map does not move its elements when it
        // grows.
        if (requested != image.size()) {
            const auto [known, isNewWhole] =
                m_stored.try_emplace({image.cacheKey(), image.width(), image.height()});
            if (!isNewWhole)
                return entry->second = known->second;
            whole = known;
        }
        // In DeviceGray with one bit, 1 is white and 0 is black, so the white pixels set the bits.
        whole->second = m_file.AddStream(Describe(image, 1, {"ColorSpace", "/DeviceGray"}),
                                         PackBits(image, [](QRgb pixel) { return pixel == kWhitePixel; }));
        return entry->second = whole->second;
    }
    // The scaled copy has a cache key of its own, which is why the result is filed under the key
    // of the raster that was asked for.
    return entry->second =
               StoreColors(image.size() == requested
                               ? image
                               : image.scaled(requested, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<PdfObjectId> CsPdfPicturaCache::StoreColors(const QImage& image) {
    // Where a pixel must be either shown or hidden, an alpha of 31 hides it and 32 shows it.
    constexpr int kFaintestShown = 32;
    SplitPixels pixels = Split(image);
    PdfEntries dictionary = Describe(image, 8, {"ColorSpace", "/DeviceRGB"});
    // The mask is written before the picture, whose dictionary needs the mask's id.
    if (!pixels.opaque && m_options.softMasks) {
        dictionary.push_back(
            {"SMask",
             Reference(m_file.AddStream(Describe(image, 8, {"ColorSpace", "/DeviceGray"}), pixels.alpha))});
    } else if (!pixels.opaque) {
        // Without a soft mask, what is half transparent is blended with the paper.
        const std::string hidden = PackBits(image, [](QRgb pixel) { return qAlpha(pixel) < kFaintestShown; });
        // In such a mask a set bit hides the pixel, so the bits mark what is too faint to show.
        dictionary.push_back(
            {"Mask", Reference(m_file.AddStream(Describe(image, 1, {"ImageMask", "true"}), hidden))});
        // The mask shows its pixels at full strength, so the straight colours would turn a faint
        // black into a solid one.
        pixels.colors = Split(Flattened(image, kWhite)).colors;
    }

    if (m_options.compression == PdfImageCompression::Jpeg) {
        // The other kind of mask needs no spreading, since its colours have already been laid on
        // white.
        if (!pixels.opaque && m_options.softMasks)
            SpreadShownColors(pixels.colors, pixels.alpha, image.width(), image.height());
        // The image only borrows the bytes, so `pixels` must outlive it. The row length is given
        // because Qt otherwise expects rows in multiples of 4 bytes: 5 pixels take 15 bytes here,
        // not 16.
        const QImage colors(reinterpret_cast<const uchar*>(pixels.colors.data()), image.width(),
                            image.height(), 3 * image.width(), QImage::Format_RGB888);
        if (const std::optional<std::string> jpeg = EncodeImage(colors, ImageFormat::Jpeg)) {
            // The filter is named only once the encoder has succeeded, so the dictionary still
            // fits the plain bytes if it fails. The JPEG data is added raw because it is already
            // encoded.
            dictionary.push_back({"Filter", "/DCTDecode"});
            return m_file.AddRawStream(std::move(dictionary), *jpeg);
        }
    }
    return m_file.AddStream(std::move(dictionary), pixels.colors);
}

} // namespace kavina
