/*
 * Recolours pixels channel by channel and leaves their alpha alone. ApplyPixelProcs sends each
 * pixel of a 32-bit copy through the procedures in turn, by way of PixelProc::Process, which holds
 * back the key colour and hands the others to Change.
 */
#include "toolkit/graphics/pixel_procs.h"

#include <algorithm>
#include <span>

namespace kavina::CsGDI {
namespace {

constexpr double kBrightest = 255;
constexpr double kMiddle = 127;

QRgb MapChannels(QRgb pixel, const auto& map) {
    const auto channel = [&](int value) {
        // Clamped while still a double, so that the cast cannot overflow or spill into the next
        // channel; 280.5 becomes 255 and 38.1 becomes 38.
        return static_cast<int>(std::clamp<double>(map(value), 0, kBrightest));
    };
    return qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), qAlpha(pixel));
}

} // namespace

QRgb GrayscaleProc::Change(QRgb pixel) const {
    const double gray = 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
    return MapChannels(pixel, [&](int) { return gray; });
}

// The 50 rounds to the nearest: white gives 25550 / 100 = 255, and pure red 7700 / 100 = 77.
QRgb PrintGrayProc::Change(QRgb pixel) const {
    // In integers, so that white stays white on paper.
    const int gray = (30 * qRed(pixel) + 59 * qGreen(pixel) + 11 * qBlue(pixel) + 50) / 100;
    return qRgba(gray, gray, gray, qAlpha(pixel));
}

QRgb LightnessProc::Change(QRgb pixel) const {
    return MapChannels(pixel, [&](int value) { return value + m_amount * kBrightest; });
}

QRgb CenterValueProc::Change(QRgb pixel) const {
    // With a factor of 0.3, 255 moves to 216 and 0 to 38.
    return MapChannels(pixel, [&](int value) { return value + (kMiddle - value) * m_factor; });
}

QImage ApplyPixelProcs(const QImage& source, std::initializer_list<const PixelProc*> procedures) {
    // Neither format is premultiplied, and a row of 4-byte pixels has no padding, so one span
    // covers the image. If the conversion shares the source's data, bits() detaches it first, and
    // the source stays as it was.
    QImage result =
        source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (QRgb& pixel :
         std::span(reinterpret_cast<QRgb*>(result.bits()), result.sizeInBytes() / sizeof(QRgb))) {
        for (const PixelProc* procedure : procedures)
            pixel = procedure->Process(pixel);
    }
    return result;
}

QImage MakeDisabledBitmap(const QImage& source) {
    const GrayscaleProc gray;
    // Contrast shrinks before the lightening, and each step truncates: black goes from 0 to 38 and
    // then to 63.
    const CenterValueProc flat(0.3);
    const LightnessProc pale(0.1);
    return ApplyPixelProcs(source, {&gray, &flat, &pale});
}

} // namespace kavina::CsGDI
