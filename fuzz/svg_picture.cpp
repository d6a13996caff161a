// An SVG picture file, logo or stamp: parsed and rendered in the isolated reader, then drawn. It may fail,
// but only as a failed load or a picture that does not draw.

#include "kavina/image.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kavina::CsGdiplusImage image;
    if (image.LoadFromMemory(bytes, true)) {
        QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        image.DrawToGraphics(painter, {0, 0, 200, 100});
    } else if (image.GetLoadError() == kavina::ImageError::None || !image.IsEmpty()) {
        std::abort();
    }
    return 0;
}
