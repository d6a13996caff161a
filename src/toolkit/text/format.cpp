#include "toolkit/text/format.h"

#include "platform/values/cp1250.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace kavina {
namespace {

using Kind = FormatArgument::Kind;

constexpr int kDefaultPrecision = 6;
constexpr int kMaxWidth = 10'000; ///< So that a damaged format cannot ask for all memory.

/// What stands between "%" and the end of a conversion.
struct Conversion {
    std::string_view flags;
    bool leftAligned = false;
    int width = 0;
    int precision = -1;
    char type = '\0';

    bool Has(char flag) const { return flags.find(flag) != std::string_view::npos; }
    bool IsOneOf(std::string_view types) const { return types.find(type) != std::string_view::npos; }
};

/// Takes the bytes of `set` that the text starts with.
std::string_view TakeSpan(std::string_view& text, std::string_view set) {
    const std::string_view span = text.substr(0, text.find_first_not_of(set));
    text.remove_prefix(span.size());
    return span;
}

bool Take(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

/// Moves what precedes the next "%" to the result and skips that sign. False when there is none.
bool CopyToPercent(std::string_view& format, std::string& result) {
    const std::string_view literal = format.substr(0, format.find('%'));
    result += literal;
    format.remove_prefix(literal.size());
    return Take(format, "%");
}

CString Pad(const CString& sign, const CString& body, const Conversion& conversion, bool withZeros) {
    const int missing = conversion.width - sign.GetLength() - body.GetLength();
    if (missing <= 0)
        return sign + body;
    if (conversion.leftAligned)
        return sign + body + CString(' ', missing);
    return withZeros ? sign + CString('0', missing) + body : CString(' ', missing) + sign + body;
}

CString SignText(bool negative, const Conversion& conversion) {
    if (negative)
        return "-";
    if (conversion.Has('+'))
        return "+";
    return conversion.Has(' ') ? " " : "";
}

CString FormatInteger(const FormatArgument& argument, const Conversion& conversion) {
    auto magnitude = static_cast<std::uint64_t>(argument.integer);
    CString sign;
    if (!conversion.IsOneOf("uxXo")) {
        const bool negative = argument.kind == Kind::Signed && argument.integer < 0;
        sign = SignText(negative, conversion);
        magnitude = negative ? 0 - magnitude : magnitude;
    } else if (argument.size <= static_cast<int>(sizeof(std::uint32_t))) {
        magnitude = static_cast<std::uint32_t>(magnitude);
    }
    const bool isHex = conversion.IsOneOf("xX");
    if (isHex && conversion.Has('#') && magnitude != 0)
        sign = CString("0") + conversion.type;

    std::array<char, 24> buffer;
    const int base = isHex ? 16 : conversion.type == 'o' ? 8 : 10;
    CString digits =
        std::string(buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), magnitude, base).ptr);
    if (conversion.precision == 0 && magnitude == 0)
        digits.Clear();
    else if (conversion.precision > digits.GetLength())
        digits.Insert(0, CString('0', conversion.precision - digits.GetLength()));
    return Pad(sign, conversion.type == 'X' ? digits.Upper() : digits, conversion,
               conversion.Has('0') && conversion.precision < 0);
}

CString FormatReal(double value, const Conversion& conversion, char point) {
    const int precision = conversion.precision < 0 ? kDefaultPrecision : conversion.precision;
    const double magnitude = std::abs(value);
    CString digits;
    if (conversion.IsOneOf("fF"))
        digits = FixedToText(magnitude, precision, point);
    else if (conversion.IsOneOf("eE"))
        digits = ScientificToText(magnitude, precision, point);
    else if (conversion.IsOneOf("gG"))
        digits = GeneralToText(magnitude, precision, point);
    else
        digits = ShortestToText(magnitude, point);
    return Pad(SignText(std::signbit(value), conversion), conversion.IsOneOf("FEG") ? digits.Upper() : digits,
               conversion, conversion.Has('0') && std::isfinite(value));
}

CString FormatString(const CString& text, const Conversion& conversion) {
    const bool isCut = conversion.type == 's' && conversion.precision >= 0;
    return Pad({}, isCut ? text.Left(conversion.precision) : text, conversion, conversion.Has('0'));
}

CString FormatValue(const FormatArgument& argument, const Conversion& conversion, char point) {
    if (argument.kind == Kind::Text)
        return FormatString(CString(argument.text), conversion);
    if (argument.kind == Kind::Utf8)
        return FormatString(CString::FromUtf8(argument.text), conversion);
    if (argument.kind == Kind::Real)
        return FormatReal(argument.real, conversion, point);
    if (conversion.type == 'c' || (conversion.type == 's' && argument.kind == Kind::Character))
        return FormatString(CString(static_cast<char>(argument.integer)), conversion);
    if (conversion.IsOneOf("fFeEgG"))
        return FormatReal(static_cast<double>(argument.integer), conversion, point);
    return FormatInteger(argument, conversion);
}

class ArgumentQueue {
public:
    explicit ArgumentQueue(std::span<const FormatArgument> arguments) : m_arguments(arguments) {}

    /// Null when none is left.
    const FormatArgument* Take() { return m_taken < m_arguments.size() ? &m_arguments[m_taken++] : nullptr; }

private:
    std::span<const FormatArgument> m_arguments;
    std::size_t m_taken = 0;
};

int TakeNumber(std::string_view& format, ArgumentQueue& arguments) {
    std::int64_t number = 0;
    if (!Take(format, "*"))
        number = LeadingInt(CString(TakeSpan(format, "0123456789")));
    else if (const FormatArgument* argument = arguments.Take())
        number = argument->integer;
    return std::clamp(Saturate<int>(number), -kMaxWidth, kMaxWidth);
}

Conversion TakeConversion(std::string_view& format, ArgumentQueue& arguments) {
    Conversion conversion;
    conversion.flags = TakeSpan(format, "-+ 0#");
    const int width = TakeNumber(format, arguments);
    conversion.leftAligned = conversion.Has('-') || width < 0;
    conversion.width = std::abs(width);
    if (Take(format, "."))
        conversion.precision = TakeNumber(format, arguments);
    if (!Take(format, "I64"))
        TakeSpan(format, "hlLz");
    if (!format.empty()) {
        conversion.type = format.front();
        format.remove_prefix(1);
    }
    return conversion;
}

/// Takes an insert's number and its optional "!format!".
CString TakeInsert(std::string_view& format, FormatArguments arguments) {
    const std::string_view digits = format.substr(0, format.size() > 1 && cp1250::IsDigit(format[1]) ? 2 : 1);
    format.remove_prefix(digits.size());
    const std::size_t number = LeadingInt(CString(digits));
    if (number == 0 || number > arguments.size())
        return '%' + CString(digits);

    ArgumentQueue none({});
    std::string_view rest = format;
    Conversion conversion{.type = 's'};
    if (Take(rest, "!")) {
        if (const Conversion given = TakeConversion(rest, none); Take(rest, "!")) {
            conversion = given;
            format = rest;
        }
    }
    return FormatValue(arguments.begin()[number - 1], conversion, kUserLocale.decimalPoint);
}

} // namespace

CString FormatTextV(const CString& format, FormatArguments arguments, char point) {
    ArgumentQueue queue(arguments);
    std::string result;
    for (std::string_view rest = format.View(); CopyToPercent(rest, result);) {
        const std::string_view start = rest;
        const Conversion conversion = TakeConversion(rest, queue);
        if (conversion.type == '%')
            result += '%';
        else if (!conversion.IsOneOf("diuxXocsfFeEgG"))
            result.append("%").append(start.substr(0, start.size() - rest.size()));
        else if (const FormatArgument* argument = queue.Take())
            result += FormatValue(*argument, conversion, point).View();
    }
    return result;
}

CString FormatMessageTextV(const CString& format, FormatArguments arguments) {
    std::string result;
    for (std::string_view rest = format.View(); CopyToPercent(rest, result);) {
        if (!rest.empty() && cp1250::IsDigit(rest.front())) {
            result += TakeInsert(rest, arguments).View();
        } else if (Take(rest, "n")) {
            result += "\r\n";
        } else {
            Take(rest, "%");
            result += '%';
        }
    }
    return result;
}

} // namespace kavina
