// The conversions of Decimal96 that go by way of digits: text and binary reals.

#include "kavina/currency.h"
#include "platform/values/cp1250.h"
#include "platform/values/locale.h"
#include "platform/values/mantissa.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kavina {
namespace {

using namespace mantissa;

// Rounding to this many significant digits drops the noise of binary fractions:
// 0.30000000000000004 becomes 0.3.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

/// The digits of a number, of which those that 128 bits cannot hold only mark it as inexact.
struct Digits {
    UInt128 magnitude = 0;
    int scale = 0;
    bool inexact = false;
    bool any = false;

    // A negative scale stands for zeros that follow the magnitude. A digit that no longer fits
    // lowers the scale if it comes before the point, since the number is still ten times larger;
    // after the point it changes nothing but `inexact`.
    void Add(char digit, bool afterPoint) {
        any = true;
        // Below the last entry but one, another digit keeps the magnitude below the last entry, so
        // it can't overflow.
        if (magnitude < kPowersOfTen[kPowersOfTen.size() - 2]) {
            magnitude = magnitude * 10 + (digit - '0');
            scale += afterPoint ? 1 : 0;
        } else {
            inexact = inexact || digit != '0';
            scale -= afterPoint ? 0 : 1;
        }
    }
};

bool Skip(std::string_view& text, char byte) {
    const bool found = text.starts_with(byte);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

// Stops at the first byte that can't belong to the number and leaves it in `text` for the caller.
// Spaces and thousands separators are passed over only between the first digit and the point; a
// second point ends the number.
Digits ReadDigits(std::string_view& text, char point) {
    Digits digits;
    bool afterPoint = false;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char byte = text.front();
        const bool groups = (byte == ' ' || byte == kUserLocale.thousandsSeparator) && digits.any;
        if (cp1250::IsDigit(byte))
            digits.Add(byte, afterPoint);
        else if (afterPoint || (byte != point && !groups))
            break;
        else
            afterPoint = byte == point;
    }
    return digits;
}

std::optional<Decimal96> FromSignificantDigits(double value, int digits) {
    if (!std::isfinite(value))
        return std::nullopt;
    std::array<char, 32> buffer;
    const auto written =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific, digits - 1);
    const auto result = Decimal96::Parse({buffer.begin(), written.ptr}, '.');
    return result ? std::optional(WithoutTrailingZeros(*result)) : std::nullopt;
}

} // namespace

std::optional<Decimal96> Decimal96::FromDouble(double value) {
    // Most values are amounts. One that is the nearest double to 15 digits with four places needs no text.
    constexpr double kAmountLimit = 1e11;
    constexpr double kScale = COleCurrency::kScale;
    // 12.34 scales to 123400, and dividing that gives the same double, so the amount is exact. A
    // third scales to 3333, which does not divide back, and goes through text. A NaN fails the
    // comparison and is refused there.
    if (const double scaled = std::nearbyint(value * kScale);
        std::abs(value) < kAmountLimit && scaled / kScale == value)
        return WithoutTrailingZeros(FromInteger(static_cast<std::int64_t>(scaled), COleCurrency::kDecimals));
    return FromSignificantDigits(value, kDoubleDigits);
}

// Widened to double, 0.1f is about 0.1000000015; seven digits bring back 0.1.
std::optional<Decimal96> Decimal96::FromFloat(float value) {
    return FromSignificantDigits(value, kFloatDigits);
}

// Accepts a sign, digits and an exponent, with white space around them; anything left over makes
// the text no number. "1.5e3" reads as 15 with scale 1, and the exponent turns the scale into -2,
// which stands for 1500.
std::optional<Decimal96> Decimal96::Parse(std::string_view text, char point) {
    // Text of nothing but white space gives npos, which must not reach remove_prefix.
    text.remove_prefix(std::min(text.find_first_not_of(CString::kWhiteSpace), text.size()));
    text = text.substr(0, text.find_last_not_of(CString::kWhiteSpace) + 1);
    const bool isNegative = Skip(text, '-');
    if (!isNegative)
        Skip(text, '+');
    const Digits digits = ReadDigits(text, point);
    std::optional<int> exponent = 0;
    if (!text.empty())
        exponent = Skip(text, 'e') || Skip(text, 'E') ? ParseInt(CString(text)) : std::nullopt;
    if (!digits.any || !exponent)
        return std::nullopt;
    // Beyond this, the result is zero or an overflow all the same.
    constexpr std::int64_t kFarthestScale = 100;
    // Subtracted in 64 bits, as an extreme exponent would overflow an int.
    const auto places = std::clamp(std::int64_t{digits.scale} - *exponent, -kFarthestScale, kFarthestScale);
    return Fit({0, digits.magnitude}, static_cast<int>(places), isNegative, digits.inexact);
}

double Decimal96::ToDouble() const {
    // When both operands are exact doubles, their quotient is correctly rounded.
    constexpr int kLargestExactPower = 22;
    // A double holds integers of up to 53 bits and powers of ten up to 10^22 exactly. Larger
    // operands would be rounded before the division, so they go through text instead.
    if (high != 0 || low >> std::numeric_limits<double>::digits != 0 || scale > kLargestExactPower)
        return LeadingDouble(ToString('.'));
    const double magnitude = static_cast<double>(low) / static_cast<double>(kPowersOfTen[scale]);
    return negative ? -magnitude : magnitude;
}

// Writes the digits from the last to the first, backwards from the end of the buffer. The loop
// runs on through the place equal to the scale, which supplies the zeros of a small number: 5 at
// scale 2 gives '5', '0', the point and '0', so "0.05".
CString Decimal96::ToString(char point) const {
    const Decimal96 shortest = WithoutTrailingZeros(*this);
    // The 29 digits that 96 bits can reach, a point and a sign take 31 of these bytes.
    std::array<char, 32> buffer;
    auto* first = buffer.end();
    UInt128 magnitude = Of(shortest);
    for (int place = 0; magnitude != 0 || place <= shortest.scale; ++place, magnitude /= 10) {
        if (place == shortest.scale && place > 0)
            *--first = point;
        *--first = static_cast<char>('0' + magnitude % 10);
    }
    if (shortest.negative)
        *--first = '-';
    return std::string(first, buffer.end());
}

} // namespace kavina
