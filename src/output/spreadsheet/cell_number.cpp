/*
 * Tells whether a text is wholly a number, and gives its value with a format that shows the same
 * text again. ReadSheetNumber trims the text and tries a plain number, a percentage, an amount and
 * a date, in that order; the first that fits wins. ReadWithUnit cuts the unit off and leaves the
 * rest to ReadPlainNumber, which checks digits, grouping and length for all but dates. A text that
 * fits no form gives nothing.
 */
#include "output/spreadsheet/cell_number.h"

#include "kavina/date_time.h"
#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <array>

namespace kavina {

namespace {

// A double gives back any decimal number of up to 15 significant digits unchanged.
constexpr int kMostDigits = 15;
constexpr int kGroup = 3;
constexpr std::string_view kSpaces = " \xA0";

/// Groups of three digits after a first one of one to three, or no groups at all.
bool IsWellGrouped(std::string_view whole, char separator) {
    std::size_t end = whole.find(separator);
    if (end == std::string_view::npos)
        return true;
    if (end == 0 || end > kGroup)
        return false;
    // The last group is measured to the end of the text. In "1 234 56" the first pass finds 5 - 2
    // = 3 and goes on, the second finds 8 - 6 = 2 and refuses.
    for (std::size_t start = end + 1;; start = end + 1) {
        end = whole.find(separator, start);
        if ((end == std::string_view::npos ? whole.size() : end) - start != kGroup)
            return false;
        if (end == std::string_view::npos)
            return true;
    }
}

/// `exponent` shifts the decimal point, so that "12,5" read as a percentage is exactly the double of 0.125.
std::optional<SheetNumber> ReadPlainNumber(std::string_view trimmed, const SheetText& text, int exponent) {
    const bool negative = trimmed.starts_with('-');
    const std::string_view number = trimmed.substr(negative ? 1 : 0);
    // Most texts are words, which one look tells.
    const std::string allowed =
        std::string(CsText::kDigits) + text.decimalSeparator + text.thousandsSeparator;
    if (number.find_first_not_of(allowed) != std::string_view::npos)
        return std::nullopt;

    const std::size_t point = number.find(text.decimalSeparator);
    const std::string_view grouped = number.substr(0, point);
    // A second decimal separator lands in here, where the test for digits refuses it.
    const std::string_view decimals = point == std::string_view::npos ? "" : number.substr(point + 1);
    std::string whole;
    std::ranges::copy_if(grouped, std::back_inserter(whole),
                         [&](char character) { return character != text.thousandsSeparator; });
    const auto isDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of(CsText::kDigits) == std::string_view::npos;
    };
    // Digits are needed on both sides of a decimal separator, so ",5" and "5," stay text. "0" and
    // "0,5" pass the test for a leading zero, "007" does not. The limit counts whole digits and
    // decimals together.
    if (!isDigits(whole) || (point != std::string_view::npos && !isDigits(decimals)) ||
        !IsWellGrouped(grouped, text.thousandsSeparator) || (whole.size() > 1 && whole[0] == '0') ||
        whole.size() + decimals.size() > kMostDigits)
        return std::nullopt;

    const std::string dot = decimals.empty() ? "" : ".";
    const std::string shift = exponent == 0 ? std::string() : "e" + std::to_string(exponent);
    // The copy lost its separators, so a difference in length means groups: "1 234,50" gets
    // "#,##0.00" and "1234,50" gets "0.00".
    const bool isGrouped = grouped.size() > whole.size();
    return SheetNumber{
        LeadingDouble(CString((negative ? "-" : "") + whole + dot + std::string(decimals) + shift)),
        CString(isGrouped ? "#,##0" : "0") + dot + CString('0', static_cast<int>(decimals.size()))};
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
        ReadPlainNumber(bare.View(), text, kind == SheetNumberKind::Percentage ? -2 : 0);
    // The format puts back one space at most, so a text with two before its unit is refused.
    if (!read || bare.GetLength() + 1 < number.GetLength())
        return std::nullopt;
    const bool spaced = bare.GetLength() < number.GetLength();
    read->format += Literal(kind == SheetNumberKind::Percentage ? unit : '"' + unit + '"', spaced);
    read->kind = kind;
    return read;
}

CString DatePart(const CString& digits, const char* letter) {
    // "5" gives "d" and "05" gives "dd"; "12" also gives "dd", which shows it the same.
    return digits.GetLength() == 1 ? CString(letter) : CString(letter) + letter;
}

std::optional<SheetNumber> ReadDate(const CString& trimmed) {
    if (trimmed.View().find_first_not_of(std::string(CsText::kDigits) + '.') != std::string_view::npos)
        return std::nullopt;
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
    // The text runs day, month, year, but the constructor takes the year first.
    const COleDateTime date(LeadingInt(parts[2]), LeadingInt(parts[1]), LeadingInt(parts[0]));
    // Counted from 30 December 1899, 1 March 1900 is 1 + 31 + 28 + 1 = 61.
    if (!date.IsValid() || date.GetDays() < kFirstOfMarch1900)
        return std::nullopt;
    return SheetNumber{date.GetDays(), DatePart(parts[0], "d") + "\\." + DatePart(parts[1], "m") + "\\.yyyy",
                       SheetNumberKind::Date};
}

} // namespace

std::optional<SheetNumber> ReadSheetNumber(const SheetText& text) {
    const CString trimmed = text.text.Trimmed();
    if (std::optional<SheetNumber> number = ReadPlainNumber(trimmed.View(), text, 0))
        return number;
    if (std::optional<SheetNumber> number = ReadWithUnit(trimmed, text, "%", SheetNumberKind::Percentage))
        return number;
    // No entry is the tail of another, so the order here does not decide which one matches.
    static const std::array<CString, 8> kCurrencies = {u8"Kč", "CZK", "EUR", u8"€", "USD", "$", "Sk", "SKK"};
    for (const CString& currency : kCurrencies) {
        if (std::optional<SheetNumber> number =
                ReadWithUnit(trimmed, text, currency, SheetNumberKind::Amount))
            return number;
    }
    return ReadDate(trimmed);
}

} // namespace kavina
