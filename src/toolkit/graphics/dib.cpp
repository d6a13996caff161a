/*
 * Measures the parts of a packed bitmap from its header and writes the block out behind a BMP file
 * header. SaveDIB adds up header, masks, colour table and pixel rows, refuses a block shorter than
 * that sum, and then stores the file header and the block in file order.
 */
#include "toolkit/graphics/dib.h"

#include "platform/storage/archive.h"

#include <QtEndian>

#include <limits>

namespace kavina {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Offsets in the two headers, which both begin with their size.
constexpr std::size_t kCoreBitCount = 10;
constexpr std::size_t kWidth = 4;
constexpr std::size_t kHeight = 8;
constexpr std::size_t kBitCount = 14;
constexpr std::size_t kCompression = 16;
constexpr std::size_t kImageSize = 20;
constexpr std::size_t kUsedColors = 32;

enum class Compression : std::uint32_t { Rle8 = 1, Rle4 = 2, BitFields = 3 };

/// With Compression::BitFields, three masks stand between the header and the colour table.
constexpr std::uint64_t kMasksSize = 12;

template <typename T>
T Field(std::string_view header, std::size_t offset) {
    return qFromLittleEndian<T>(header.data() + offset);
}

bool IsInfoHeader(std::string_view header) {
    return header.size() >= kInfoHeaderSize && Field<std::uint32_t>(header, 0) == kInfoHeaderSize;
}

/// Nothing when the rows would take more than `limit` bytes.
std::optional<std::uint64_t> ImageSize(std::string_view header, Compression compression,
                                       std::uint64_t limit) {
    // The length of compressed rows does not follow from width and height, so the header's own
    // image size is taken; SaveDIB checks it against the block.
    if (compression == Compression::Rle8 || compression == Compression::Rle4)
        return Field<std::uint32_t>(header, kImageSize);
    const std::int64_t width = Field<std::int32_t>(header, kWidth);
    // A negative height marks rows stored top down. Widening to 64 bits first gives even the
    // lowest 32-bit value a magnitude.
    const std::uint64_t rows = std::abs(std::int64_t{Field<std::int32_t>(header, kHeight)});
    // Rows are padded to 4 bytes: 5 pixels of 24 bits make 120 bits, and (120 + 31) / 32 * 4 = 16
    // bytes.
    const std::uint64_t stride = (width * Field<std::uint16_t>(header, kBitCount) + 31) / 32 * 4;
    // Dividing the limit avoids a product that could wrap.
    if (width < 0 || (rows != 0 && stride > limit / rows))
        return std::nullopt;
    return stride * rows;
}

} // namespace

std::uint32_t GetDibColorCount(std::string_view header) {
    if (header.size() < kCoreHeaderSize)
        return 0;
    const bool isInfo = IsInfoHeader(header);
    if (const std::uint32_t used = isInfo ? Field<std::uint32_t>(header, kUsedColors) : 0)
        return used;
    const int bits = Field<std::uint16_t>(header, isInfo ? kBitCount : kCoreBitCount);
    return bits == 1 || bits == 4 || bits == 8 ? 1U << bits : 0;
}

std::uint64_t GetDibPaletteSize(std::string_view header) {
    // Colour entries take 4 bytes after the 40-byte header and 3 after the older one: 256 colours
    // need 1024 or 768 bytes.
    return std::uint64_t{GetDibColorCount(header)} * (IsInfoHeader(header) ? 4 : 3);
}

bool SaveDIB(std::string_view dib, std::string& file) {
    if (!IsInfoHeader(dib))
        return false;
    const Compression compression{Field<std::uint32_t>(dib, kCompression)};
    const std::optional<std::uint64_t> imageSize = ImageSize(dib, compression, dib.size());
    if (!imageSize)
        return false;
    const std::uint64_t bitsOffset =
        kInfoHeaderSize + (compression == Compression::BitFields ? kMasksSize : 0) + GetDibPaletteSize(dib);
    const std::uint64_t dibSize = bitsOffset + *imageSize;
    if (dibSize > dib.size() || kFileHeaderSize + dibSize > std::numeric_limits<std::uint32_t>::max())
        return false;

    CArchive out = CArchive::ForStoring();
    out.WriteBytes("BM");
    out.WriteDword(kFileHeaderSize + dibSize);
    out.WriteDword(0);
    out.WriteDword(kFileHeaderSize + bitsOffset);
    out.WriteBytes(dib.substr(0, kImageSize));
    out.WriteDword(*imageSize);
    // Bytes past the announced size are left out, and the old image size at offset 20 is stepped
    // over, since the computed one has just been written.
    out.WriteBytes(dib.substr(0, dibSize).substr(kImageSize + sizeof(std::uint32_t)));
    file += out.GetBytes();
    return true;
}

} // namespace kavina
