/*
 * Writes a QImage as a JPEG in memory through libjpeg. EncodeJpeg brings the picture to one of the
 * row layouts that the library reads directly, and Compress feeds it the rows one by one. Library
 * errors jump back into Compress, which reports them as false; the output buffer belongs to
 * EncodeJpeg, which frees it either way.
 */
#include "toolkit/graphics/jpeg_writer.h"

#include "platform/values/scope.h"

#include <QImage>
#include <QSysInfo>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kavina {
namespace {

constexpr int kQuality = 75;
constexpr int kDotsPerInch = 1; ///< The JFIF unit of density.
constexpr double kMetresPerInch = 0.0254;

// The manager must stay the first member: the library hands back a pointer to it alone, and
// JumpBack casts that to the whole struct.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Stands in for the library's default handler, which ends the process. It must not return, as the
// library does not expect to go on after an error.
[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr) {}

// For example, 2835 dots per metre times 0.0254 is 72.009, so 72. An image without a resolution
// gets 1 instead of 0.
int Density(int dotsPerMetre) {
    return std::max(1, qRound(dotsPerMetre * kMetresPerInch));
}

/// The library's names for the layouts of Qt's rows that it reads as they are.
J_COLOR_SPACE ColorSpaceOf(QImage::Format format) {
    // Qt holds a 32-bit pixel as one number, 0xAARRGGBB, so its bytes run B, G, R, A in memory on
    // a little-endian machine and A, R, G, B on a big-endian one.
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    switch (format) {
    case QImage::Format_Grayscale8: return JCS_GRAYSCALE;
    case QImage::Format_RGB888: return JCS_RGB;
    default: return littleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    }
}

/// The library leaves by a jump on any error, so nothing here may need a destructor. `rows` are grey bytes,
/// RGB bytes, or 32-bit pixels with the alpha byte unused.
bool Compress(const QImage& rows, unsigned char** bytes, unsigned long* size) {
    // Zeroed so that jpeg_destroy_compress finds nothing to free if the jump comes before the
    // library has set anything up.
    jpeg_compress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.output_message = Quiet;
    // Returns 0 when first called and 1 after JumpBack. It has to come before the first call that
    // can fail, or there would be nowhere to jump to.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = static_cast<JDIMENSION>(rows.width());
    info.image_height = static_cast<JDIMENSION>(rows.height());
    // Depths of 8, 24 and 32 bits give 1, 3 and 4 bytes a pixel, which must agree with the colour
    // space below.
    info.input_components = rows.depth() / 8;
    info.in_color_space = ColorSpaceOf(rows.format());
    // Goes by the input colour space, so that is set before; it also resets quality and density,
    // so those are set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    info.density_unit = kDotsPerInch;
    info.X_density = static_cast<UINT16>(Density(rows.dotsPerMeterX()));
    info.Y_density = static_cast<UINT16>(Density(rows.dotsPerMeterY()));
    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline itself. Rows go one at a time because Qt may pad each of
    // them at its end.
    while (info.next_scanline < info.image_height) {
        // The library only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::optional<std::string> EncodeJpeg(const QImage& image) {
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        return std::nullopt;
    // The palette test is kept to 8 bits, as isGrayscale looks at the pixels one by one in deeper
    // images.
    const bool gray = image.format() == QImage::Format_Grayscale8 ||
                      image.format() == QImage::Format_Grayscale16 ||
                      (image.depth() <= 8 && image.isGrayscale());
    // ARGB32 may pass as it is because its alpha byte is skipped. Premultiplied pixels are
    // converted instead, as their colours are stored already darkened by the alpha.
    const bool rgb = image.format() == QImage::Format_RGB888 || image.format() == QImage::Format_RGB32 ||
                     image.format() == QImage::Format_ARGB32;
    const QImage rows = gray ? image.convertToFormat(QImage::Format_Grayscale8)
                             : (rgb ? image : image.convertToFormat(QImage::Format_RGB32));
    if (rows.isNull())
        return std::nullopt;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool compressed = Compress(rows, &bytes, &size);
    // Taken over only after Compress, which sets the pointer, and before the test, so that a
    // buffer left by a failure is freed too. The library allocates it with malloc, hence free.
    const std::unique_ptr<unsigned char, CsFreeWith<std::free>> owned(bytes);
    if (!compressed || !bytes)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

} // namespace kavina
