/*
 * Turns numbers into text and back with to_chars and from_chars, which ignore the locale, and
 * swaps the decimal point around them. The four real formats share RealToText. Reading starts with
 * SkipToNumber. ParseDouble is LeadingDouble plus a check that only white space follows, while
 * ParseInt and LeadingInt narrow their 64-bit counterparts, the first refusing what does not fit
 * and the second saturating.
 */
#include "platform/values/number_text.h"

#include "platform/values/cp1250.h"
#include "platform/values/narrow.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kavina {
namespace {

/// No double has digits other than zero beyond this place.
constexpr int kMaxPrecision = 1100;

template <typename... Format>
CString RealToText(double value, char point, Format... format) {
    // The longest text is a fixed one: a sign, 309 digits, the point and 1100 decimals make 1411
    // bytes, and the buffer has 1100 + 308 + 8 = 1416.
    std::array<char, kMaxPrecision + std::numeric_limits<double>::max_exponent10 + 8> buffer;
    char* end = std::to_chars(buffer.begin(), buffer.end(), value, format...).ptr;
    std::replace(buffer.begin(), end, '.', point);
    return std::string(buffer.begin(), end);
}

/// Skips white space and the plus sign, which from_chars does not accept.
std::string_view SkipToNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(CString::kWhiteSpace), text.size()));
    // The plus stays before a minus, so that from_chars refuses "+-5" instead of reading -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, cp1250::IsSpace);
}

} // namespace

CString IntToText(std::int64_t value) {
    std::array<char, 24> buffer;
    return std::string(buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), value).ptr);
}

CString FixedToText(double value, int decimals, char point) {
    return RealToText(value, point, std::chars_format::fixed, std::clamp(decimals, 0, kMaxPrecision));
}

CString ScientificToText(double value, int decimals, char point) {
    return RealToText(value, point, std::chars_format::scientific, std::clamp(decimals, 0, kMaxPrecision));
}

CString GeneralToText(double value, int digits, char point) {
    return RealToText(value, point, std::chars_format::general, std::clamp(digits, 1, kMaxPrecision));
}

CString ShortestToText(double value, char point) {
    return RealToText(value, point);
}

std::optional<int> ParseInt(const CString& text, int base) {
    const auto value = ParseInt64(text, base);
    return value ? TryNarrow<int>(*value) : std::nullopt;
}

std::optional<std::int64_t> ParseInt64(const CString& text, int base) {
    const std::string_view number = SkipToNumber(text.View());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.begin(), number.end(), value, base);
    // Overflow and a missing number both end as an error. With base 16, "0x1F" is refused:
    // from_chars reads the 0 and leaves "x1F".
    return error == std::errc() && IsBlank({end, number.end()}) ? std::optional(value) : std::nullopt;
}

std::optional<double> ParseDouble(const CString& text, char point) {
    int length = 0;
    const double value = LeadingDouble(text, point, &length);
    const bool isWhole = length > 0 && IsBlank(text.View().substr(length));
    // LeadingDouble gives infinity for "1e999", which is refused here, while "1e-999" passes as 0.
    return isWhole && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

int LeadingInt(const CString& text) {
    return Saturate<int>(LeadingInt64(text));
}

std::int64_t LeadingInt64(const CString& text) {
    using Limits = std::numeric_limits<std::int64_t>;
    const std::string_view number = SkipToNumber(text.View());
    std::int64_t value = 0;
    if (std::from_chars(number.begin(), number.end(), value).ec == std::errc::result_out_of_range)
        return number.starts_with('-') ? Limits::min() : Limits::max();
    return value;
}

double LeadingDouble(const CString& text, char point, int* length) {
    const std::string_view rest = SkipToNumber(text.View());
    // No letter but e passes, so "inf" and "nan" are not read as numbers.
    const auto isPart = [&](char byte) {
        return cp1250::IsDigit(byte) || byte == point ||
               std::string_view("+-eE").find(byte) != std::string_view::npos;
    };
    std::string number(rest.begin(), std::ranges::find_if_not(rest, isPart));
    std::ranges::replace(number, point, '.');

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    number.resize(end - number.data());
    if (length)
        *length = number.empty() ? 0 : text.GetLength() - static_cast<int>(rest.size() - number.size());
    if (error != std::errc::result_out_of_range)
        return value;
    // Out of range, from_chars leaves value untouched, so the text itself must tell too small from
    // too large: "1e-999" gives 0, "-1e999" minus infinity.
    const std::size_t exponent = number.find_first_of("eE");
    const bool isTiny = exponent != std::string::npos ? number[exponent + 1] == '-'
                                                      : number.find_first_of("123456789") > number.find('.');
    return isTiny ? 0 : std::copysign(HUGE_VAL, number.starts_with('-') ? -1 : 1);
}

} // namespace kavina
