#pragma once

#include <QImage>

#include <initializer_list>
#include <optional>

/// Changes made to every pixel of a picture. A pixel is 0xAARRGGBB, not premultiplied. Results are cut to
/// 0..255 and truncated, and alpha is kept.
namespace kavina::CsGDI {

class PixelProc {
public:
    virtual ~PixelProc() = default;

    /// A pixel of exactly this value passes unchanged.
    void SetKeyColor(QRgb key) { m_key = key; }
    QRgb Process(QRgb pixel) const { return pixel == m_key ? pixel : Change(pixel); }

private:
    virtual QRgb Change(QRgb pixel) const = 0;

    std::optional<QRgb> m_key;
};

/// The luminance of a screen.
class GrayscaleProc final : public PixelProc {
    QRgb Change(QRgb pixel) const override;
};

/// The grey of black-and-white output: 30 % red, 59 % green and 11 % blue.
class PrintGrayProc final : public PixelProc {
    QRgb Change(QRgb pixel) const override;
};

/// Adds a share of white.
class LightnessProc final : public PixelProc {
public:
    explicit LightnessProc(double amount) : m_amount(amount) {}

private:
    QRgb Change(QRgb pixel) const override;

    double m_amount;
};

/// Moves each channel a share of its way to the middle value.
class CenterValueProc final : public PixelProc {
public:
    explicit CenterValueProc(double factor) : m_factor(factor) {}

private:
    QRgb Change(QRgb pixel) const override;

    double m_factor;
};

/// A 32-bit copy with the procedures applied in their order.
QImage ApplyPixelProcs(const QImage& source, std::initializer_list<const PixelProc*> procedures);

/// Grey, flat and pale.
QImage MakeDisabledBitmap(const QImage& source);

} // namespace kavina::CsGDI
