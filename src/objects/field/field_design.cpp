/*
 * Gives the designer what it shows and offers for a field: its type, the settings that fit, a
 * sample text and the property pages. GetValueType derives the type from the bound item and the
 * kind of summary, and the matching row of kTypes then settles the starting format and the sample.
 * After an item has changed, ApplyTypeDefaults adjusts the format before it writes the sample,
 * since the sample is printed with that format. Storing property pages ends with a new sample for
 * the same reason.
 */
#include "objects/field/field.h"
#include "objects/items/item.h"
#include "objects/property_page.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

/// How the designer presents a type, and the number format that a field of it starts with.
struct TypeRow {
    FieldType type;
    const char8_t* name;
    FormatCategory category;
    double sampleNumber = 0;
    // Like `decimals` a position in a list of choices, so the rows need adjusting whenever a
    // choice is put into those lists.
    int roundAt = CsNumberFormat::kUnits;
    int decimals = 0;
};

// Unbound has no row and takes the fallback in RowOf. No row has the List category either:
// GetFormatCategory gives it to longs in reference columns.
constexpr TypeRow kTypes[] = {
    {FieldType::Variable, u8"Proměnná", FormatCategory::Any},
    {FieldType::Formula, u8"Vzorec", FormatCategory::Any},
    {FieldType::Boolean, u8"Logická hodnota", FormatCategory::Boolean},
    {FieldType::Byte, u8"Celé číslo", FormatCategory::Number, 255},
    {FieldType::Integer, u8"Celé číslo", FormatCategory::Number, 25555},
    {FieldType::Long, u8"Celé číslo", FormatCategory::Number, 255555},
    {FieldType::Currency, u8"Peníze", FormatCategory::Number, -255555555.55, 3, 2},
    {FieldType::Single, u8"Reálné číslo", FormatCategory::Number, 255555.555555, 1},
    {FieldType::Double, u8"Reálné číslo", FormatCategory::Number, 255555.555555, 1},
    {FieldType::Date, u8"Datum", FormatCategory::Date},
    {FieldType::Text, u8"Text", FormatCategory::Text},
    {FieldType::Memo, u8"Poznámka", FormatCategory::Text},
};

// A type without a row, which an item may bring along, gets the Unknown category and with it
// neither default settings nor a sample. The table and the fallback are both static, so the
// reference stays valid.
const TypeRow& RowOf(FieldType type) {
    static constexpr TypeRow kUnknown{FieldType::Unbound, u8"Neznámý typ", FormatCategory::Unknown};
    const auto row = std::ranges::find(kTypes, type, &TypeRow::type);
    return row != std::end(kTypes) ? *row : kUnknown;
}

// The kind of item goes before its type: a formula is a Formula here even if its item names a data
// type.
FieldType TypeOf(const CiProm& item) {
    if (item.kind == ItemKind::LocalVariable)
        return FieldType::Variable;
    return item.kind == ItemKind::Formula ? FieldType::Formula : static_cast<FieldType>(item.type);
}

// Unless values are counted, this widens a type to one that holds the summary: a sum over the Byte
// values 200 and 100 is 300, which takes a Long. Currency and Formula stay as they are.
FieldType AdjustTypeForSum(FieldType type, enSumType sum) {
    if (sum == enSumType::Count || sum == enSumType::DistinctCount)
        return FieldType::Long;
    if (sum != enSumType::Minimum && sum != enSumType::Maximum && sum != enSumType::Sum)
        return type;
    if (type == FieldType::Byte || type == FieldType::Integer)
        return FieldType::Long;
    return type == FieldType::Single ? FieldType::Double : type;
}

CString SummaryName(enSumType sum) {
    switch (sum) {
    case enSumType::Count: return LoadResString(StringId::SummaryCount);
    case enSumType::DistinctCount: return LoadResString(StringId::SummaryDistinctCount);
    case enSumType::Minimum: return LoadResString(StringId::SummaryMinimum);
    case enSumType::Maximum: return LoadResString(StringId::SummaryMaximum);
    case enSumType::Sum: return LoadResString(StringId::SummarySum);
    default: return {};
    }
}

CString Placeholder(const CString& name) {
    return "XXXXX " + name + " XXXXX";
}

// The separators, `hideZero` and `spaceBeforeSymbol` are not touched and outlast a change of type.
void ResetNumber(CsNumberFormat& number, const TypeRow& row) {
    const CsNumberFormat standard;
    number.symbol = standard.symbol;
    number.ownSymbol = standard.ownSymbol;
    number.groupThousands = standard.groupThousands;
    number.rounding = standard.rounding;
    number.roundAt = row.roundAt;
    number.decimals = row.decimals;
}

void ResetTruthTexts(CsFieldFormat& format) {
    format.trueText = CsFieldFormat::kYes;
    format.falseText = CsFieldFormat::kNo;
}

// The text is printed whole again, but the translation key survives.
void ResetLetters(CsTextPart& text) {
    text = {.translationKey = text.translationKey};
}

} // namespace

FieldType CoField::GetValueType() const {
    const CiProm* item = GetBoundItem();
    return item ? AdjustTypeForSum(TypeOf(*item), m_sumType) : FieldType::Unbound;
}

FormatCategory CoField::GetFormatCategory() const {
    const FieldType type = GetValueType();
    return type == FieldType::Long && IsReferenceColumn() ? FormatCategory::List : RowOf(type).category;
}

CString CoField::GetTypeName() const {
    const FieldType type = GetValueType();
    if (type == FieldType::Long && ShowsList())
        return "Seznam";
    // The type Text implies a bound item, as a field without one is Unbound, so `size` can be
    // read.
    if (type == FieldType::Text)
        return FormatText("%s [%d]", RowOf(type).name, GetBoundItem()->size);
    return RowOf(type).name;
}

CString CoField::GetCaption() const {
    const CiProm* item = GetBoundItem();
    return (IsSummary() ? SummaryName(m_sumType) + ' ' : CString()) + (item ? item->key : CString());
}

CString CoField::GetKindName() const {
    return LoadResString(StringId::ObjectField);
}

CString CoField::GetDescription() const {
    return GetKindName() + ": " + GetCaption();
}

// The column is what follows the last point: "X.RelDPH" gives point 1 and the column "RelDPH", a
// match. A key without a point is refused, whatever it begins with. Case matters.
bool CoField::IsReferenceItem(const CiProm* item) {
    if (!item || item->type != DataType::Long)
        return false;
    const int point = item->key.ReverseFind('.');
    const std::string_view column = item->key.View().substr(point + 1);
    return point >= 0 && (column.starts_with("Rel") || column.starts_with("Ref"));
}

// `previous` has to be read before the new item is set; if the type is equal, the format stays as
// it was. List settings are cleared first, because the sample and the returned name both depend on
// ShowsList.
CString CoField::ApplyTypeDefaults(FieldType previous) {
    if (GetBoundItem() && !IsReferenceColumn())
        ClearListSettings();
    if (const FieldType type = GetValueType(); type != previous)
        ApplyDefaultsOf(type, previous);
    SetSampleContent();
    return GetTypeName();
}

void CoField::ApplyDefaultsOf(FieldType type, FieldType previous) {
    const TypeRow& row = RowOf(type);
    TextAlignment& alignment = TextSettings().alignment;
    switch (row.category) {
    case FormatCategory::Any:
        // What was set for the column before may well suit the formula that replaces it.
        if (previous != FieldType::Boolean)
            ResetTruthTexts(m_format);
        // From Currency to a formula, for example, the number format stays while the truth texts,
        // the date mask and the letters start anew.
        if (previous != FieldType::Currency)
            ResetNumber(m_format.number, row);
        if (previous != FieldType::Date)
            m_format.dateMask = kDefaultDateMask;
        ResetLetters(m_format.text);
        break;
    case FormatCategory::Boolean:
        ResetTruthTexts(m_format);
        alignment = TextAlignment::Right;
        break;
    case FormatCategory::Number:
        ResetNumber(m_format.number, row);
        // A long may be a code that prints as a list's text, which passes through the letter
        // settings; other numbers do not.
        if (type == FieldType::Long)
            ResetLetters(m_format.text);
        alignment = TextAlignment::Right;
        break;
    case FormatCategory::Date:
        m_format.dateMask = kDefaultDateMask;
        alignment = TextAlignment::Left;
        break;
    case FormatCategory::Text:
        ResetLetters(m_format.text);
        alignment = TextAlignment::Left;
        break;
    default: break;
    }
}

void CoField::SetSampleContent() {
    const FieldType type = GetValueType();
    const TypeRow& row = RowOf(type);
    if (type == FieldType::Long && ShowsList()) {
        const CString sample = Placeholder(GetTypeName());
        // Matches printing: a list text is shown whole, while an item's own text is cut to the
        // chosen letters.
        return m_format.list.useListTexts ? SetDisplayText(sample) : ApplyTextPart(sample);
    }
    switch (row.category) {
    case FormatCategory::Any: return SetDisplayText(Placeholder(row.name));
    case FormatCategory::Boolean: return SetDisplayText(m_format.trueText);
    case FormatCategory::Number: return FormatNumber(row.sampleNumber);
    case FormatCategory::Date: return FormatDate(COleDateTime(1999, 1, 1, 12));
    case FormatCategory::Text:
        // A size of 20 gives twenty X, of which letters 3 to 5 leave three.
        return ApplyTextPart(type == FieldType::Memo ? Placeholder(row.name)
                                                     : CString('X', GetBoundItem()->size));
    default: return;
    }
}

void CoField::LoadProperties(ObjectPageSet& pages) {
    pages.Load(ObjectPage::Font, *this);
    pages.Load(ObjectPage::Frame, *this);
    if (IsSummary()) {
        pages.LoadIfFree(ObjectPage::Summary, *this);
        pages.Exclude({ObjectPage::Field, ObjectPage::List});
    } else {
        // This branch does not exclude the Field page itself, so an exclusion comes from earlier
        // use of the same set, as by a summary field.
        if (!pages.IsExcluded(ObjectPage::Field)) {
            pages.Load(ObjectPage::Field, *this);
            pages.Load(ObjectPage::List, *this);
        }
        pages.Exclude({ObjectPage::Summary});
    }
    pages.LoadIfFree(ObjectPage::Format, *this);
    pages.LoadIfFree(ObjectPage::Condition, *this);
    pages.Exclude({ObjectPage::Text});
}

void CoField::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Font, *this);
    pages.Store(ObjectPage::Frame, *this);
    if (IsSummary()) {
        pages.StoreIfFree(ObjectPage::Summary, *this);
    } else if (!pages.IsExcluded(ObjectPage::Field)) {
        pages.Store(ObjectPage::Field, *this);
        pages.Store(ObjectPage::List, *this);
    }
    pages.StoreIfFree(ObjectPage::Format, *this);
    pages.StoreIfFree(ObjectPage::Condition, *this);
    // Comes last, since the sample is made with the settings just stored.
    SetSampleContent();
}

} // namespace kavina
