/*
 * Derives the colours around a layout from the application's palette anew at each call, blending
 * two palette colours where a tone between them is needed.
 */
#include "designer/painting/design_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kavina {
namespace {

// A share of 0 gives `base`, 1 gives `other`: channels 0.2 and 0.8 with a share of 0.25 give 0.35.
// Alpha is not carried over, so the result is opaque.
QColor Mix(const QColor& base, const QColor& other, float share) {
    const auto mix = [share](float from, float to) { return from + (to - from) * share; };
    return QColor::fromRgbF(mix(base.redF(), other.redF()), mix(base.greenF(), other.greenF()),
                            mix(base.blueF(), other.blueF()));
}

} // namespace

CsDesignColors GetDesignColors() {
    const QPalette palette = QGuiApplication::palette();
    const QColor face = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    return {.desk = Mix(face, text, 0.1F),
            .face = face,
            .edge = Mix(face, text, 0.25F),
            .grid = Mix(face, text, 0.45F),
            .ruler = palette.color(QPalette::Base),
            .text = text,
            .faintText = Mix(face, text, 0.65F),
            .accent = accent,
            .accentTint = Mix(palette.color(QPalette::Base), accent, 0.22F)};
}

} // namespace kavina
