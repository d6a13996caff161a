#include "output/spreadsheet/cell_number.h"

#include "kavina/date_time.h"
#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <array>

namespace kavina {

namespace {

constexpr int kMostDigits = 15;
constexpr int kGroup = 3;
constexpr std::string_view kSpaces = " \xA0";

bool IsWellGrouped(const CsList<CString>& groups) {
    return groups.GetSize() == 1 || (!groups[0].IsEmpty() && groups[0].GetLength() <= kGroup &&
                                     std::all_of(groups.begin() + 1, groups.end(), [](const CString& group) {
                                         return group.GetLength() == kGroup;
                                     }));
}

/// `exponent` shifts the decimal point, so that "12,5" read as a percentage is exactly the double of 0.125.
std::optional<SheetNumber> ReadPlainNumber(const CString& trimmed, const SheetText& text, int exponent) {
    const CString sign = trimmed.StartsWith("-") ? "-" : "";
    const CsList<CString> parts =
        CsText::Split(trimmed.Mid(sign.GetLength()), CString(text.decimalSeparator));
    const CsList<CString> groups = CsText::Split(parts[0], CString(text.thousandsSeparator));
    const CString whole = CsText::Join(groups, "");
    const CString decimals = parts.GetSize() > 1 ? parts[1] : CString();

    if (parts.GetSize() > 2 || !CsText::IsDigitsOnly(whole) ||
        (parts.GetSize() > 1 && !CsText::IsDigitsOnly(decimals)) || !IsWellGrouped(groups) ||
        (whole.GetLength() > 1 && whole[0] == '0') || whole.GetLength() + decimals.GetLength() > kMostDigits)
        return std::nullopt;

    const CString point = decimals.IsEmpty() ? "" : ".";
    const CString shift = exponent == 0 ? CString() : "e" + std::to_string(exponent);
    return SheetNumber{LeadingDouble(sign + whole + point + decimals + shift),
                       (groups.GetSize() > 1 ? "#,##0" : "0") + point + CString('0', decimals.GetLength())};
}

/// The unit after a number, and the space between them, as literal text of a number format.
CString Literal(const CString& unit, bool spaced) {
    return (spaced ? "\\ " : "") + unit;
}

/// The space before a unit is the text's own.
std::optional<SheetNumber> ReadWithUnit(const CString& trimmed, const SheetText& text, const CString& unit,
                                        SheetNumberKind kind) {
    if (!trimmed.EndsWith(unit))
        return std::nullopt;
    const CString number = trimmed.Left(trimmed.GetLength() - unit.GetLength());
    const CString bare = number.TrimmedRight(kSpaces);
    std::optional<SheetNumber> read =
        ReadPlainNumber(bare, text, kind == SheetNumberKind::Percentage ? -2 : 0);
    if (!read || bare.GetLength() + 1 < number.GetLength())
        return std::nullopt;
    const bool spaced = bare.GetLength() < number.GetLength();
    read->format += Literal(kind == SheetNumberKind::Percentage ? unit : '"' + unit + '"', spaced);
    read->kind = kind;
    return read;
}

CString DatePart(const CString& digits, const char* letter) {
    return digits.GetLength() == 1 ? CString(letter) : CString(letter) + letter;
}

std::optional<SheetNumber> ReadDate(const CString& trimmed) {
    const CsList<CString> parts = CsText::Split(trimmed, ".");
    constexpr int kYearDigits = 4;
    if (parts.GetSize() != 3 || parts[2].GetLength() != kYearDigits ||
        !std::all_of(parts.begin(), parts.end(),
                     [](const CString& part) {
                         return !part.IsEmpty() && part.GetLength() <= kYearDigits &&
                                CsText::IsDigitsOnly(part);
                     }) ||
        parts[0].GetLength() > 2 || parts[1].GetLength() > 2)
        return std::nullopt;
    // Spreadsheets count the days of 1900 as if it were a leap year, so they show an earlier date a day off.
    constexpr double kFirstOfMarch1900 = 61;
    const COleDateTime date(LeadingInt(parts[2]), LeadingInt(parts[1]), LeadingInt(parts[0]));
    if (!date.IsValid() || date.GetDays() < kFirstOfMarch1900)
        return std::nullopt;
    return SheetNumber{date.GetDays(), DatePart(parts[0], "d") + "\\." + DatePart(parts[1], "m") + "\\.yyyy",
                       SheetNumberKind::Date};
}

} // namespace

std::optional<SheetNumber> ReadSheetNumber(const SheetText& text) {
    const CString trimmed = text.text.Trimmed();
    if (std::optional<SheetNumber> number = ReadPlainNumber(trimmed, text, 0))
        return number;
    if (std::optional<SheetNumber> number = ReadWithUnit(trimmed, text, "%", SheetNumberKind::Percentage))
        return number;
    static const std::array<CString, 8> kCurrencies = {u8"Kč", "CZK", "EUR", u8"€", "USD", "$", "Sk", "SKK"};
    for (const CString& currency : kCurrencies) {
        if (std::optional<SheetNumber> number =
                ReadWithUnit(trimmed, text, currency, SheetNumberKind::Amount))
            return number;
    }
    return ReadDate(trimmed);
}

} // namespace kavina
