#pragma once

#include "output/pdf/writer/pdf_file.h"

#include <map>
#include <tuple>

class QImage;

namespace kavina {

struct PictureOptions {
    PdfImageCompression compression = PdfImageCompression::Jpeg;
    int resolution = 0;    ///< Finer pictures are reduced to it; 0 or less reduces none.
    bool softMasks = true; ///< Otherwise a pixel is either opaque or transparent.
};

/// The pictures of one PDF file. A raster drawn again in a size that needs the same reduction is stored once.
/// Rasters are told apart by `QImage::cacheKey`, never by their pixels: the picture cache and SVG documents
/// hand out one shared raster for each file and drawn size, so every copy of a picture is the same raster.
/// A black-and-white picture, which may be a code to scan, is never reduced or compressed with loss.
class CsPdfPicturaCache {
public:
    CsPdfPicturaCache(CsPdfFile& file, const PictureOptions& options) : m_file(file), m_options(options) {}

    /// The picture's object for drawing it in this size, in print units. Nothing when it cannot be encoded.
    std::optional<PdfObjectId> Find(const QImage& image, double width, double height);

private:
    std::optional<PdfObjectId> StoreColors(const QImage& image);

    CsPdfFile& m_file;
    PictureOptions m_options;
    /// By raster and stored size.
    std::map<std::tuple<std::int64_t, int, int>, std::optional<PdfObjectId>> m_stored;
};

} // namespace kavina
