/*
 * Writes the small pieces of PDF syntax: references, names, numbers, arrays, operators and
 * strings. The Append functions add to the end of the caller's buffer, and the others return a new
 * string. Arrays, operators and colours all format their values through AppendNumber, which uses
 * no exponent, as PDF has none, and no trailing zeros.
 */
#include "output/pdf/writer/syntax.h"

#include "kavina/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kavina {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Only the low eight bits count, so AppendHex can pass its whole value for the second byte.
void AppendHexByte(std::string& out, unsigned byte) {
    out += kHexDigits[byte >> 4 & 0xF];
    out += kHexDigits[byte & 0xF];
}

} // namespace

std::string Reference(PdfObjectId id) {
    return std::to_string(static_cast<std::uint32_t>(id)) + " 0 R";
}

std::string ResourceName(PdfObjectId id) {
    return "/R" + std::to_string(static_cast<std::uint32_t>(id));
}

// Spaces, delimiters and bytes outside printable ASCII become # and two hex digits: A B gives
// /A#20B. The # itself is among them because it starts such a code.
std::string PdfNameOf(std::string_view text) {
    constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    std::string name = "/";
    for (const char byte : text) {
        if (byte > ' ' && byte <= '~' && kDelimiters.find(byte) == std::string_view::npos) {
            name += byte;
        } else {
            name += '#';
            AppendHexByte(name, static_cast<unsigned char>(byte));
        }
    }
    return name;
}

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits));
}

void AppendNumber(std::string& out, double value, int decimals) {
    constexpr double kLargestReal = 32767; // In PDF/A-1. Integers may be larger.
    if (!(std::abs(value) < kLargestReal))
        return AppendInteger(out, ToCoordinate(value));

    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    // Counts the smallest decimal units: -1.25 with 3 decimals becomes 1250, written as a minus,
    // 1, a point, and then 2 and 5.
    const std::int64_t scaled = std::llround(std::abs(value) * static_cast<double>(unit));
    // A value that rounds to zero gets no sign: -0.0001 with 3 decimals is 0.
    if (value < 0 && scaled != 0)
        out += '-';
    AppendInteger(out, scaled / unit);
    std::int64_t fraction = scaled % unit;
    if (fraction != 0)
        out += '.';
    // Stops when nothing is left, which drops trailing zeros but keeps those within: 0.05 with 3
    // decimals has the fraction 50, which gives 0 and then 5.
    while (fraction != 0) {
        unit /= 10;
        out += static_cast<char>('0' + fraction / unit);
        fraction %= unit;
    }
}

std::string PdfNumberOf(double value, int decimals) {
    std::string text;
    AppendNumber(text, value, decimals);
    return text;
}

std::string PdfArrayOf(std::initializer_list<double> values, int decimals) {
    std::string text = "[";
    for (const double value : values) {
        if (text.size() > 1)
            text += ' ';
        AppendNumber(text, value, decimals);
    }
    return text + ']';
}

void AppendOperator(std::string& out, std::initializer_list<double> operands, std::string_view name,
                    int decimals) {
    for (const double operand : operands) {
        AppendNumber(out, operand, decimals);
        out += ' ';
    }
    out += name;
    out += '\n';
}

// PDF takes each channel from 0 to 1, so 128 becomes 0.502. `name` chooses the operator, such as
// RG for strokes.
void AppendColor(std::string& out, std::uint32_t color, std::string_view name) {
    constexpr double kFull = 255;
    AppendOperator(out, {GetRValue(color) / kFull, GetGValue(color) / kFull, GetBValue(color) / kFull}, name,
                   4);
}

// Copies the runs between special characters whole and puts a backslash before each special one:
// a(b becomes (a\(b), and empty text becomes ().
void AppendString(std::string& out, std::string_view bytes) {
    const auto isSpecial = [](char byte) { return byte == '(' || byte == ')' || byte == '\\'; };
    out += '(';
    while (true) {
        const auto special = std::ranges::find_if(bytes, isSpecial);
        out.append(bytes.begin(), special);
        if (special == bytes.end())
            break;
        out += '\\';
        out += *special;
        // Drops the run and its special character, so that the next search starts behind them.
        bytes.remove_prefix(special - bytes.begin() + 1);
    }
    out += ')';
}

// The high byte comes first: 0x160 gives 0160.
void AppendHex(std::string& out, std::uint16_t value) {
    AppendHexByte(out, value >> 8U);
    AppendHexByte(out, value);
}

} // namespace kavina
