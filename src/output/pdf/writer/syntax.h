#pragma once

#include "platform/graphics/units.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Values and operators in the syntax of PDF, written without streams or locales.
namespace kavina {

/// Pages are drawn in print units, under a matrix that scales by this.
inline constexpr double kPointsPerPrintUnit = 1 / kPrintUnitsPerPoint;

/// The number of an indirect object.
enum class PdfObjectId : std::uint32_t {};

/// "12 0 R".
std::string Reference(PdfObjectId id);

/// A name with its slash, escaped.
std::string PdfNameOf(std::string_view text);

/// With no more decimals than it needs, up to `decimals`, and never beyond what every reader accepts.
void AppendNumber(std::string& out, double value, int decimals = 2);
void AppendInteger(std::string& out, std::int64_t value);
std::string PdfNumberOf(double value, int decimals = 2);
std::string PdfArrayOf(std::initializer_list<double> values, int decimals = 2);

/// The operands, the operator and a line end.
void AppendOperator(std::string& out, std::initializer_list<double> operands, std::string_view name,
                    int decimals = 2);
void AppendColor(std::string& out, std::uint32_t color, std::string_view name);

/// A literal string, with its parentheses.
void AppendString(std::string& out, std::string_view bytes);

/// Four hexadecimal digits.
void AppendHex(std::string& out, std::uint16_t value);

/// What a page calls an object in its resources: "/R12".
std::string ResourceName(PdfObjectId id);

} // namespace kavina
