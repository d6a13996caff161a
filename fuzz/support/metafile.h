#pragma once

#include "kavina/image.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafile_players.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace kavina::fuzz {

/// A metafile of this kind, from a picture file, a logo or an embedded item: its records decoded here,
/// where the sanitizers and the coverage see them; then played as SVG in a copy of the process, and drawn;
/// then played into a raster of a logo's box. Each may fail, but only as a failed load.
inline int PlayMetafile(const std::uint8_t* data, std::size_t size, MetafileKind kind) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (GetMetafileKind(bytes) != kind)
        return 0;
    if (const std::optional<std::string> svg =
            kind == MetafileKind::Windows ? PlayWmfAsSvg(bytes) : PlayEmfAsSvg(bytes);
        svg && !svg->starts_with("<svg"))
        std::abort();

    CsGdiplusImage image;
    if (image.LoadFromMemory(bytes)) {
        QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        image.DrawToGraphics(painter, {0, 0, 200, 100});
    } else if (image.GetLoadError() == ImageError::None || !image.IsEmpty()) {
        std::abort();
    }
    if (image.LoadFromEnhMetaFile(bytes, {0, 0, 120, 80}, nullptr, 600) &&
        (image.GetWidth() != 120 || image.GetHeight() != 80))
        std::abort();
    return 0;
}

} // namespace kavina::fuzz
