/*
 * Spreads one designed field over the columns of the data, with an optional caption for each. The
 * host supplies the widths, which are scaled so that their total matches the layout width. Each
 * column takes the next field, is placed and bound to its item, and only then lends its position
 * and alignment to the caption. Without host widths, a placeholder field or a positive total
 * width, the layout stays as designed.
 */
#include "engine/items/dynamic_fields.h"

#include "engine/document.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "objects/field/field.h"
#include "objects/items/item_array.h"

#include <algorithm>

namespace kavina {
namespace {

/// What every column but the first leaves free on its left.
constexpr int kColumnGap = 20;

// Either pointer may be null. The field is required for any expansion, the caption is not.
struct Placeholders {
    CoField* field = nullptr;
    CoText* caption = nullptr;
};

/// Of several, the last one met before both kinds have been found.
Placeholders FindPlaceholders(const CsLayout& layout) {
    Placeholders found;
    for (CoText* text : layout.GetObjects<CoText>()) {
        // A field is also a text, so this cast comes first: a field is not considered as a caption
        // even if it is no placeholder.
        if (auto* field = dynamic_cast<CoField*>(text)) {
            if (const CiProm* item = field->GetBoundItem(); item && item->key == "#DynamicField")
                found.field = field;
            // The analyzer takes a failed cast for a null text.
            // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
        } else if (text->TextSettings().source == "DynamicPopis") {
            found.caption = text;
        }
        if (found.field && found.caption)
            break;
    }
    return found;
}

/// The placeholder serves the first column. The others get clones of it as it was designed.
template <typename T>
class ColumnObjects {
public:
    // The pattern is copied here, before the first column moves and binds the placeholder. Clones
    // taken from the placeholder later would start from the first column's changes.
    ColumnObjects(CsLayout& layout, T& placeholder)
        : m_layout(layout), m_placeholder(placeholder), m_pattern(RuntimeCopyOf(placeholder)) {}

    T& Next() {
        // The exchange returns false on the first call only, which hands out the placeholder;
        // later calls add a clone to the placeholder's section.
        if (!std::exchange(m_placeholderUsed, true))
            return m_placeholder;
        return static_cast<T&>(m_layout.AddObject(m_pattern->Clone(), m_placeholder.GetSection()));
    }

private:
    CsLayout& m_layout;
    T& m_placeholder;
    std::unique_ptr<T> m_pattern;
    bool m_placeholderUsed = false;
};

void BindToColumn(CoField& field, int item) {
    field.SetItem(item);
    // Asked after SetItem, so that type and reference apply to the new column. The left alignment
    // below follows ApplyTypeDefaults to have the last word.
    const bool showsCodes = field.GetValueType() == FieldType::Long && field.IsReferenceColumn();
    field.Format().list.enabled = field.Format().list.fromHost = showsCodes;
    field.ApplyTypeDefaults(FieldType::Formula);
    if (showsCodes)
        field.TextSettings().alignment = TextAlignment::Left;
    field.UpdateColumn();
}

// Takes only the horizontal edges from the field and keeps its own vertical place. It must run
// after the field has been placed and bound.
void PlaceCaption(CoText& caption, const CoField& field, const CString& label) {
    caption.TextSettings().source = label;
    caption.SetDisplayText(label);
    caption.TextSettings().alignment = field.TextSettings().alignment;
    caption.Pos().left = field.Pos().left;
    caption.Pos().right = field.Pos().right;
    caption.UpdateColumn();
}

} // namespace

void ExpandDynamicFields(CRpDoc& document) {
    // Taking the pointer out makes the widths good for one expansion, and they are dropped even if
    // no placeholder is found.
    const int* hostArray = std::exchange(document.Host().dynamicWidths, nullptr);
    CsLayout& layout = document.Layout();
    const Placeholders placeholders = hostArray ? FindPlaceholders(layout) : Placeholders{};
    if (!placeholders.field)
        return;

    const CaProm& items = document.Items();
    // The first element is the total, and the widths after it are indexed by item, including items
    // that are not fields.
    const int* widths = hostArray + 1;
    // The grid's column of selection marks is not printed.
    const bool skipsFirst = items[0].key.EndsWith(".Sel");
    const int total = hostArray[0] - (skipsFirst ? widths[0] : 0);
    if (total <= 0)
        return;
    // With sizecx 1600, a total of 500 and a skipped first width of 20, 480 remain: a width of 180
    // becomes 600 and one of 300 becomes 1000.
    const auto toLayout = [&](int width) { return MulDiv(document.PageSetup().sizecx, width, total); };

    ColumnObjects fields(layout, *placeholders.field);
    std::optional<ColumnObjects<CoText>> captions;
    if (placeholders.caption)
        captions.emplace(layout, *placeholders.caption);

    int used = 0;
    for (int item = skipsFirst ? 1 : 0; item < items.GetSize(); ++item) {
        if (items.GetKind(item) != ItemKind::Field)
            continue;
        CoField& field = fields.Next();
        field.Pos().right = toLayout(widths[item]);
        // The right edge is set as a width and then shifted by the columns before it. The shift
        // scales the unscaled sum, so rounding does not build up. Continuing the example with a
        // designed left of 0, the second field runs from 620, gap included, to 1600.
        field.Pos().OffsetRect(toLayout(used), 0);
        if (&field != placeholders.field)
            field.Pos().left += kColumnGap;
        used += widths[item];
        BindToColumn(field, item);
        if (captions)
            PlaceCaption(captions->Next(), field, items[item].label);
    }
}

} // namespace kavina
