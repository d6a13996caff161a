/*
 * Turns one template placeholder into its printable text for the current record. The constructor
 * parses the placeholder and binds it to a document item, or to two items for a receipt total.
 * After that, values are read through the bound field, formatted as a data field would be, and
 * then wrapped, aligned or escaped by the mode in the specification. The binding is kept between
 * records, while the value is read anew on each call.
 */
#include "engine/templates/template_field.h"

#include "engine/document.h"
#include "objects/items/item_array.h"
#include "objects/text/markup.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/text.h"
#include "toolkit/variants.h"

#include <algorithm>

namespace kavina {
namespace {

using Mode = FieldSpecification::Mode;
using Type = FieldSpecification::Type;

// A longer value is returned by Align without padding, whatever its width.
constexpr int kLongestAlignedValue = 500;
// Limits the blanks added, not the whole length: ten characters in a width of 2000 get 1023
// blanks.
constexpr int kMostPadding = 1023;
constexpr const char* kLineBreak = "\r\n";

// A name ending that stands for a sum, with the endings of the two columns that are added up.
struct ReceiptTotal {
    const char* name;
    const char* baseColumn;
    const char* vatColumn;
};

constexpr ReceiptTotal kReceiptTotals[] = {{".PoklCmCelkem", ".Cm", ".CmDPH"},
                                           {".PoklKcCelkem", ".Kc", ".KcDPH"}};

/// A name of one or two digits is the item's index.
int FindItem(CRpDoc& document, const CString& name) {
    // "12" is taken as index 12, while "0" and longer names are looked up by name.
    const int index = name.GetLength() <= 2 ? LeadingInt(name) : 0;
    if (index == 0)
        return document.GetPromIndex(name);
    const ItemKind kind = document.GetItems().GetKind(index);
    const bool readable =
        kind == ItemKind::Field || kind == ItemKind::LocalVariable || kind == ItemKind::Predefined;
    // An item of another kind counts as not found, so the placeholder prints nothing.
    return readable ? index : CoField::kNoItem;
}

// Counts the characters behind the last line break: "ab\r\ncde" has 7 characters and the break at
// 2, which gives 7 - 4 = 3.
int GetColumn(std::string_view output) {
    const std::size_t lineBreak = output.rfind(kLineBreak);
    return static_cast<int>(output.size() - (lineBreak == std::string_view::npos ? 0 : lineBreak + 2));
}

// Breaks at fixed widths and not at words. With width 5 and column 3, "abcdefgh" becomes "ab",
// "cdefg" and "h", because the first piece gets only the room left on the current line.
CString Wrap(const CString& text, int width, int column) {
    if (width == 0 || text.IsEmpty())
        return text;
    // Each piece is appended once, so the work grows with the text and not with its square.
    const CString lines = CsText::RemoveChar(text, '\r');
    std::string wrapped;
    wrapped.reserve(lines.View().size() + lines.View().size() / width * 2 + 2);
    bool first = true;
    for (std::string_view rest = lines.View();;) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        auto room = static_cast<std::size_t>(first ? std::max(width - column, 0) : width);
        // The body runs at least once, so an empty line in the value stays an empty line. It also
        // lets a first piece with no room come out empty, and the text then starts on the next
        // line.
        do {
            if (!std::exchange(first, false))
                wrapped += kLineBreak;
            wrapped += line.substr(0, room);
            line.remove_prefix(std::min(room, line.size()));
            room = width;
        } while (!line.empty());
        if (end == rest.size())
            break;
        rest.remove_prefix(end + 1);
    }
    return CString(wrapped);
}

CString Align(const CString& text, Mode mode, int width) {
    // Center puts the odd blank on the right: 5 missing characters become 2 before the text and 3
    // behind it.
    const int missing = std::min(width - text.GetLength(), kMostPadding);
    if (missing <= 0 || text.GetLength() > kLongestAlignedValue)
        return text;
    switch (mode) {
    case Mode::Left: return text + CString(' ', missing);
    case Mode::Right: return CString(' ', missing) + text;
    case Mode::Center: return CString(' ', missing / 2) + text + CString(' ', missing - missing / 2);
    default: return text;
    }
}

} // namespace

CsTemplateField::CsTemplateField(CRpDoc& document, const CString& placeholder, TemplateDialect dialect)
    : m_document(document), m_specification(FieldSpecification::Parse(placeholder, dialect)),
      m_field(CRect(), document) {
    m_field.Format() = m_specification.MakeFormat();
    m_field.SetValueList(m_specification.MakeValueList());
    // Word placeholders are never tried as receipt totals, so there such a name is looked up like
    // any other.
    if (dialect == TemplateDialect::Word || !BindReceiptTotal())
        m_field.SetItem(FindItem(document, GetName()));
}

bool CsTemplateField::BindReceiptTotal() {
    for (const ReceiptTotal& total : kReceiptTotals) {
        // For "Ab.PoklCmCelkem" the table is "Ab", and the items bound are "Ab.Cm" and "Ab.CmDPH".
        // At least two characters must stand before the ending.
        if (const int tableEnd = GetName().Find(total.name); tableEnd > 1) {
            const CString table = GetName().Left(tableEnd);
            m_field.SetItem(m_document.GetPromIndex(table + total.baseColumn));
            m_vatItem = m_document.GetPromIndex(table + total.vatColumn);
            return true;
        }
    }
    return false;
}

COleVariant CsTemplateField::GetValue() {
    if (m_field.GetItem() == CoField::kNoItem)
        return {};
    COleVariant value = m_document.GetPromValue(m_field.GetItem(), &m_field);
    if (!m_vatItem)
        return value;
    const COleVariant vat = m_document.GetPromValue(*m_vatItem, &m_field);
    const COleCurrency zero = *COleVariant().ToCurrency();
    // A part that gives no currency counts as zero, so the other part is still printed.
    return value.ToCurrency().value_or(zero) + vat.ToCurrency().value_or(zero);
}

CString CsTemplateField::FormatWordField() {
    if (m_field.GetItem() == CoField::kNoItem)
        return {};
    // A total belongs to no single item, so the sum is put into the field and formatted there
    // instead of letting the field evaluate its own item.
    if (m_vatItem) {
        m_field.SetValue(GetValue());
        m_field.FormatValue();
    } else {
        m_field.Evaluate();
    }
    return m_field.GetDisplayText();
}

CString CsTemplateField::FormatTemplateField(const TemplateFieldPlace& place) {
    Mode mode = m_specification.mode;
    bool escape = place.html;
    // A value from the data sends no command to a printer: those are the template's own "#1B" codes.
    CString text = place.html ? FormatWordField() : CsText::RemoveControlChars(FormatWordField());
    // Modes that escape or simplify the text themselves switch the final HTML escaping off. A
    // second pass would turn "&amp;" into "&amp;amp;".
    if (mode == Mode::Xml) {
        text = ToXml(std::move(text));
        escape = false;
    } else if (mode == Mode::Html && m_specification.type == Type::Markup) {
        text = SimplifyMarkup(std::move(text));
        escape = false;
        mode = Mode::Left;
    } else if (mode == Mode::Wrap) {
        text = Wrap(text, m_specification.width, GetColumn(place.output));
    }

    // Asked before aligning, because padding makes an empty value look filled and the prefix would
    // then be printed. The prefix is inserted after aligning, so it does not count towards the
    // width.
    const bool hasValue = !text.IsEmpty();
    text = Align(text, mode, m_specification.width);
    if (hasValue)
        text.Insert(0, place.prefix);
    return escape ? CsText::HtmlEscape(text) : text;
}

/// Both kinds of quotation mark are always escaped, so the types A, B and Q come to the same.
CString CsTemplateField::ToXml(CString text) const {
    const Type type = m_specification.type;
    if (type == Type::RawXml)
        return text;

    // Entities already in the value are decoded first, so that the escaping at the end does not
    // double them.
    text = CsText::XmlUnescape(text);
    if (type == Type::Markup)
        text = MarkupToText(std::move(text));
    // The cut comes before escaping, so the width counts characters of the value and no entity is
    // split. Only the types other than Normal are cut; a Normal value may have its decimal
    // separator changed instead, as "1234,5" to "1234.5".
    if (type != Type::Normal) {
        if (m_specification.width > 0)
            text = text.Left(m_specification.width);
    } else if (!IsVariantText(m_field.GetValue()) || CsText::IsNumber(text, /*dotDecimal=*/false)) {
        // The comma in an address is no decimal separator.
        text.Replace(kUserLocale.decimalPoint, kInvariantLocale.decimalPoint);
    }
    return CsText::XmlEscape(CsText::RemoveControlChars(text));
}

} // namespace kavina
