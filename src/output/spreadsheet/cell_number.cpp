#include "output/spreadsheet/cell_number.h"

#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

constexpr int kMostDigits = 15;
constexpr int kGroup = 3;

bool IsWellGrouped(const CsList<CString>& groups) {
    return groups.GetSize() == 1 || (!groups[0].IsEmpty() && groups[0].GetLength() <= kGroup &&
                                     std::all_of(groups.begin() + 1, groups.end(), [](const CString& group) {
                                         return group.GetLength() == kGroup;
                                     }));
}

} // namespace

std::optional<SheetNumber> ReadSheetNumber(const SheetText& text) {
    const CString trimmed = text.text.Trimmed();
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
    return SheetNumber{LeadingDouble(sign + whole + point + decimals),
                       (groups.GetSize() > 1 ? "#,##0" : "0") + point + CString('0', decimals.GetLength())};
}

} // namespace kavina
