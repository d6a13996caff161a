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

/// The pictures of one PDF file. Equal pixels that need the same reduction are stored once.
/// A black-and-white picture, which may be a code to scan, is never reduced or compressed with loss.
class CsPdfPicturaCache {
public:
    CsPdfPicturaCache(CsPdfFile& file, const PictureOptions& options) : m_file(file), m_options(options) {}

    /// The picture's object for drawing it in this size, in print units. Nothing when it cannot be encoded.
    std::optional<PdfObjectId> Find(const QImage& image, double width, double height);

private:
    /// What is known of the pixels behind one `QImage::cacheKey`.
    struct Pixels {
        std::string digest;
        bool blackAndWhite = false;
    };

    const Pixels& Examine(const QImage& image);
    std::optional<PdfObjectId> StoreColors(const QImage& image);

    CsPdfFile& m_file;
    PictureOptions m_options;
    std::map<std::int64_t, Pixels> m_recent;
    std::map<std::tuple<std::string, int, int>, std::optional<PdfObjectId>> m_stored; ///< By digest and size.
};

} // namespace kavina
