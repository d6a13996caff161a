/*
 * Turns a field's value into the text that is printed. FormatValue chooses by the type of the
 * value: numbers, dates and truth values have their own formats, while a long in a reference
 * column with lists enabled is a code, looked up in the field's own list or at the host. Plain
 * texts and most looked-up ones pass through ApplyTextPart, which cuts and translates them. A
 * value that fits no case clears the display text, so nothing older stays visible.
 */
#include "objects/field/field.h"
#include "objects/field/value_list.h"
#include "objects/items/item.h"
#include "objects/persistence.h"
#include "platform/values/narrow.h"
#include "toolkit/text/format.h"
#include "toolkit/variants.h"

#include <algorithm>

namespace kavina {
namespace {

/// The host names a VAT rate by its percentage, or else by what was in force on the tax date.
constexpr std::string_view kVatRateColumns[] = {"RelSzDPH", "RelDPHp",    "RelDPHn",
                                                "RelDPH",   "RelFcSzDPH", "RelSzDPHS"};

std::optional<CString> AskHost(IObjectDocument& document, const CiProm& item, int code) {
    CString column = item.key.Mid(item.key.ReverseFind('.') + 1);
    COleVariant hint;
    if (std::ranges::count(kVatRateColumns, column.View()) > 0) {
        // A known percentage replaces the rate column: the host is asked for "ProcentoDPH" with
        // the percentage as hint. Otherwise the column keeps its name and the tax date is the
        // hint.
        if (const auto percent = document.GetVatPercent(item.group, column)) {
            hint = *percent;
            column = "ProcentoDPH";
        } else {
            hint = document.GetTaxDate();
        }
    }
    if (document.AddsRefVPrTable() && column.StartsWith("RefVPr"))
        column += '\t' + item.description;
    return document.LookUpCode(column, hint, code);
}

// With a tab between "A" and "B", the parts are "A", "B" and "A B". An answer without a tab is
// given whole, whichever part is asked for.
CString PartOfAnswer(const CString& answer, HostListPart part) {
    const int tab = answer.Find('\t');
    if (tab < 0)
        return answer;
    switch (part) {
    case HostListPart::First: return answer.Left(tab);
    case HostListPart::Second: return answer.Mid(tab + 1);
    case HostListPart::Both: return answer.Left(tab) + ' ' + answer.Mid(tab + 1);
    }
    return answer;
}

// Letters 3 to 5 of "ABCDEFG" become Mid(2, 3), which is "CDE". A last letter before the first
// gives a length of 0. The 64-bit arithmetic keeps extreme stored numbers from overflowing before
// they are brought back into range.
CString CutToLetters(const CString& text, int firstLetter, int lastLetter) {
    const std::int64_t first = firstLetter;
    return text.Mid(Saturate<int>(first - 1),
                    Saturate<int>(std::max<std::int64_t>(lastLetter - first + 1, 0)));
}

// Does not return, so callers may use the index they have checked right after it.
[[noreturn]] void RefuseIncompleteList(const CoField& field) {
    throw CsMalformedLayout(FormatText(u8"Seznam hodnot pole %s není úplný.", field.GetCaption()));
}

} // namespace

void CoField::FormatValue() {
    const bool fromHost = m_format.list.fromHost;
    switch (m_value.GetType()) {
    case VarType::I4:
        if (!ShowsList())
            return FormatNumber(VariantToDouble(m_value));
        if (fromHost)
            return FormatHostCode(VariantToLong(m_value));
        return FormatListItem(GetValueList().FindIndexByNum(VariantToLong(m_value)));
    case VarType::UI1:
    case VarType::I2:
    case VarType::R4:
    case VarType::R8:
    case VarType::Currency: return FormatNumber(VariantToDouble(m_value));
    case VarType::Date:
        if (const auto date = m_value.ToDate())
            return FormatDate(*date);
        break;
    case VarType::Text: return ApplyTextPart(m_value.GetText());
    case VarType::Bool:
        return SetDisplayText(VariantToBool(m_value) ? m_format.trueText : m_format.falseText);
    case VarType::Null:
        // Only the field's own list has an item for null; with the host's lists a null prints
        // nothing.
        if (!fromHost && ShowsList())
            return FormatListItem(CaSezn::kNullItem);
        break;
    default: break;
    }
    SetDisplayText({});
}

void CoField::FormatNumber(double number) {
    // The namespace is needed, as the member of the same name hides the free function.
    SetDisplayText(kavina::FormatNumber(number, m_format.number, GetDocument().UsesDecimalArithmetic()));
}

void CoField::FormatDate(const COleDateTime& date) {
    SetDisplayText(kavina::FormatDate(date, m_format.dateMask));
}

bool CoField::ShowsList() const {
    return m_format.list.enabled && IsReferenceColumn();
}

void CoField::FormatListItem(int index) {
    const std::vector<CiSezn>& items = GetValueList().items;
    if (index >= std::ssize(items))
        RefuseIncompleteList(*this);
    const CiSezn& item = items[index];
    if (!m_format.list.useListTexts || item.listText == CiSezn::kNoText)
        return ApplyTextPart(item.text);

    if (item.listText < 0 || item.listText >= m_listTexts.GetCount())
        RefuseIncompleteList(*this);
    // The list text is evaluated at this moment, for the current record, and shown without the
    // cutting and translating that an item's own text gets.
    CoText& text = m_listTexts[item.listText];
    text.Evaluate();
    SetDisplayText(text.GetDisplayText());
}

void CoField::FormatHostCode(int code) {
    IObjectDocument& document = GetDocument();
    if (!document.HasCodeLists())
        return SetDisplayText(u8"Načte se z Kaviny.");
    // A summary of codes is no code of the column.
    if (IsSummary())
        return SetDisplayText({});
    // An item is bound here, since FormatValue comes this way only when ShowsList has found a
    // reference column. No answer from the host counts as an empty text.
    const CString answer = AskHost(document, *GetBoundItem(), code).value_or(CString());
    ApplyTextPart(PartOfAnswer(answer, m_format.list.hostPart));
}

void CoField::ApplyTextPart(CString text) {
    const CsTextPart& part = m_format.text;
    if (!part.whole)
        text = CutToLetters(text, part.firstLetter, part.lastLetter);
    // Translation follows the cut, so the host gets only the chosen letters and its answer is
    // printed in full.
    if (!part.translationKey.IsEmpty())
        text = GetDocument().Translate(text, part.translationKey);
    SetDisplayText(std::move(text));
}

} // namespace kavina
