#pragma once

#include "kavina/cstring.h"
#include "platform/values/locale.h"
#include "resources/strings.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>

namespace kavina {

/// One value to be formatted. It knows its type, so a format that does not match cannot crash: the value is
/// then written in its own plain form. It refers to a text and does not copy it.
struct FormatArgument {
    enum class Kind { Signed, Unsigned, Real, Character, Text, Utf8 };

    template <std::integral T>
    FormatArgument(T value)
        : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), size(sizeof(T)),
          integer(static_cast<std::int64_t>(value)) {}
    template <typename T>
        requires std::is_enum_v<T>
    FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArgument(char value) : kind(Kind::Character), integer(static_cast<unsigned char>(value)) {}
    FormatArgument(double value) : kind(Kind::Real), real(value) {}
    FormatArgument(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArgument(const CString& value) : FormatArgument(value.View()) {}
    FormatArgument(const std::string& value) : FormatArgument(std::string_view(value)) {}
    FormatArgument(const char* value) : FormatArgument(std::string_view(value ? value : "")) {}
    FormatArgument(const char8_t* value) : kind(Kind::Utf8), text(reinterpret_cast<const char*>(value)) {}

    Kind kind;
    int size = sizeof(int); ///< Of an integer, in bytes.
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

using FormatArguments = std::initializer_list<FormatArgument>;

CString FormatTextV(const CString& format, FormatArguments arguments, char point);
CString FormatMessageTextV(const CString& format, FormatArguments arguments);

/// By the rules of printf (d i u x X o c s f e E g G, flags, width, precision, "*"); length modifiers are
/// skipped, and a missing argument writes nothing. Reals get the user's decimal COMMA.
CString FormatText(const CString& format, const auto&... arguments) {
    return FormatTextV(format, {FormatArgument(arguments)...}, kUserLocale.decimalPoint);
}

/// The same with a decimal point, for files and other programs.
CString FormatInvariant(const CString& format, const auto&... arguments) {
    return FormatTextV(format, {FormatArgument(arguments)...}, kInvariantLocale.decimalPoint);
}

/// Fills the inserts "%1" to "%99", each with an optional printf format ("%1!02d!"). "%n" is a line break,
/// and "%%" a percent sign. An insert without an argument stays as it is.
CString FormatMessageText(const CString& format, const auto&... arguments) {
    return FormatMessageTextV(format, {FormatArgument(arguments)...});
}

CString FormatResText(StringId id, const auto&... arguments) {
    return FormatText(LoadResString(id), arguments...);
}

CString FormatResMessage(StringId id, const auto&... arguments) {
    return FormatMessageText(LoadResString(id), arguments...);
}

} // namespace kavina
