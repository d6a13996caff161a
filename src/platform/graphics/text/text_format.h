#pragma once

namespace kavina {

/// How `CDC::DrawText` lays its text out. The flags combine with `|`.
enum class TextFormat : unsigned {};

inline constexpr TextFormat DT_LEFT{0};
inline constexpr TextFormat DT_CENTER{1U << 0};
inline constexpr TextFormat DT_RIGHT{1U << 1};
/// Acts only together with DT_SINGLELINE.
inline constexpr TextFormat DT_VCENTER{1U << 2};
/// Line breaks in the text are ignored, and nothing wraps.
inline constexpr TextFormat DT_SINGLELINE{1U << 3};
/// Wraps at spaces. A word wider than the rectangle stays whole.
inline constexpr TextFormat DT_WORDBREAK{1U << 4};
/// Wraps before the first character that does not fit, also inside a word.
inline constexpr TextFormat DT_CHARBREAK{1U << 5};
/// Draws nothing, and moves the rectangle's right and bottom edges to the text's extent.
inline constexpr TextFormat DT_CALCRECT{1U << 6};

constexpr TextFormat operator|(TextFormat left, TextFormat right) {
    return TextFormat{static_cast<unsigned>(left) | static_cast<unsigned>(right)};
}

constexpr bool HasFlag(TextFormat format, TextFormat flag) {
    return (static_cast<unsigned>(format) & static_cast<unsigned>(flag)) != 0;
}

/// Where a laid-out line lies in its source and in its box. To continue a text on the next page,
/// keep the source up to `end` of the last line that fits and go on from its `next`.
struct TextLine {
    int begin = 0;
    int end = 0;    ///< Behind its last character: without the line break or, in plain text, the
                    ///< spaces it wrapped at.
    int next = 0;   ///< Where the following line begins.
    int top = 0;    ///< Distance from the top of the text, never negative.
    int bottom = 0; ///< Likewise.
    int width = 0;
};

} // namespace kavina
