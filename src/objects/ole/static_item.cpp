/*
 * Wraps a raster image as an OLE item that holds one presentation stream. MakeStaticItem builds
 * the storage, MakePresentation fills the stream with a fixed header, the extent, the byte count
 * and the bitmap, and ToPackedBitmap supplies those bitmap bytes. GetImageExtent is shared with
 * callers elsewhere.
 */
#include "objects/ole/static_item.h"

#include "platform/storage/archive.h"

#include <QImage>

#include <algorithm>

namespace kavina {
namespace {

constexpr ClassId kStaticDibClass{0x16, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

std::string ToPackedBitmap(const QImage& image) {
    constexpr std::size_t kFileHeaderSize = 14;
    CsGdiplusImage holder;
    std::string file;
    if (!holder.LoadFromBitmap(image) || !holder.SaveToByteArray(file, {.format = ImageFormat::Bmp}))
        throw CsException(u8"Obrázek nelze vložit.");
    // A BMP file starts with a 14-byte file header; the packed bitmap is what follows it.
    return file.substr(kFileHeaderSize);
}

/// An OLEPresentationStream of MS-OLEDS.
std::string MakePresentation(const QImage& image) {
    constexpr std::uint32_t kHeader[] = {
        0xFFFFFFFF, // A standard clipboard format:
        8,          // a device-independent bitmap.
        4,          // No target device.
        1,          // The aspect "content",
        0xFFFFFFFF, // all of it.
        0,          // Advise flags.
        0,          // Reserved.
    };
    CArchive stream = CArchive::ForStoring();
    for (const std::uint32_t value : kHeader)
        stream.WriteDword(value);
    // Encoded before the size fields are written, because the byte count goes in front of the
    // bytes.
    const std::string bitmap = ToPackedBitmap(image);
    stream.WriteSize(GetImageExtent(image));
    stream.WriteDword(bitmap.size());
    return stream.TakeBytes() + bitmap;
}

} // namespace

CSize GetImageExtent(const QImage& image) {
    const auto length = [](int pixels, int dotsPerMetre) {
        constexpr int kExtentPerMetre = 100'000;
        constexpr int kScreenDotsPerMetre = 3780;
        constexpr int kMillimetre = 100;
        // 378 pixels at 3780 dots per metre give 378 * 100000 / 3780 = 10000, or 100 mm. One such
        // pixel would give 26 and is raised to 100. A resolution of zero or less counts as 3780,
        // which also avoids a zero divisor.
        return std::max(kMillimetre, MulDiv(pixels, kExtentPerMetre,
                                            dotsPerMetre > 0 ? dotsPerMetre : kScreenDotsPerMetre));
    };
    return {length(image.width(), image.dotsPerMeterX()), length(image.height(), image.dotsPerMeterY())};
}

std::unique_ptr<CItemOle> MakeStaticItem(const QImage& image) {
    CsStorage data{.classId = kStaticDibClass};
    data.SetStream("\2OlePres000", MakePresentation(image));
    return std::make_unique<CItemOle>(std::move(data));
}

} // namespace kavina
