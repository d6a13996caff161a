#include "engine/templates/field_specification.h"

#include "engine/items/item_resolver.h"
#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr int kMostDecimals = 6;

/// The signature of a registered sale is longer than any receipt is wide.
constexpr const char* kSaleRegistration = "#EETText";
constexpr int kReceiptWidth = 40;

template <typename Letter>
void TakeLetter(std::string_view& text, Letter& letter) {
    if (text.empty() || std::string_view("0123456789.:").find(text[0]) != std::string_view::npos)
        return;
    letter = static_cast<Letter>(text[0]);
    text.remove_prefix(1);
}

int TakeNumber(std::string_view& text) {
    const CString digits = CsText::LeadingDigits(CString(text));
    text.remove_prefix(digits.GetLength());
    return std::max(LeadingInt(digits), 0);
}

std::string_view AfterColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

} // namespace

CString GetPlaceholderName(const CString& placeholder) {
    return CString(placeholder.View().substr(0, placeholder.View().find(':')));
}

FieldSpecification FieldSpecification::Parse(const CString& placeholder, TemplateDialect dialect) {
    std::string_view rest = AfterColon(placeholder.View());
    FieldSpecification field{.name = GetPlaceholderName(placeholder),
                             .translationKey = ReadLocalVarToken(rest)};
    if (dialect == TemplateDialect::Text)
        TakeLetter(rest, field.mode);
    TakeLetter(rest, field.type);
    field.width = TakeNumber(rest);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        field.decimals = std::min(TakeNumber(rest), kMostDecimals);
    }
    field.list = CString(AfterColon(rest));

    if (dialect == TemplateDialect::Text && field.name == kSaleRegistration) {
        field.mode = Mode::Wrap;
        field.width = field.width == 0 ? kReceiptWidth : field.width;
    }
    return field;
}

CsFieldFormat FieldSpecification::MakeFormat() const {
    CsFieldFormat format;
    format.text = {.whole = width == 0 || mode == Mode::Xml || mode == Mode::Html || mode == Mode::Wrap,
                   .lastLetter = width,
                   .translationKey = translationKey};

    const bool widthIsDecimals = mode == Mode::Html || (mode == Mode::Xml && type == Type::Normal);
    format.number.decimals = widthIsDecimals && width <= kMostDecimals ? width : decimals;
    format.number.roundAt = CsNumberFormat::kUnits - decimals;
    format.number.groupThousands = type == Type::Thousands;

    const auto askHost = [&](HostListPart part) {
        format.list = {.enabled = true, .fromHost = true, .hostPart = part};
    };
    switch (type) {
    case Type::FirstPart: askHost(HostListPart::First); break;
    case Type::BothParts: askHost(HostListPart::Both); break;
    case Type::SecondPartOrIsoDate:
        askHost(HostListPart::Second);
        format.dateMask = kIsoDateMask;
        break;
    case Type::DateMask: format.dateMask = width; break;
    case Type::List: format.list.enabled = true; break;
    default: break;
    }
    return format;
}

CaSezn FieldSpecification::MakeValueList() const {
    if (type != Type::List)
        return {};
    const CsList<CString> parts = CsText::Split(list, ":");
    const auto part = [&](int index) { return index < parts.GetSize() ? parts[index] : CString(); };

    CaSezn values{{{.text = part(CaSezn::kNullItem)}, {.text = part(CaSezn::kUnknownCodeItem)}}};
    for (int index = CaSezn::kUnknownCodeItem + 1; index + 1 < parts.GetSize(); index += 2)
        values.items.push_back({.code = LeadingInt(parts[index]), .text = parts[index + 1]});
    return values;
}

} // namespace kavina
