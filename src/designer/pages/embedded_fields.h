#pragma once

#include "objects/field/field.h"

#include <set>

namespace kavina {

class CObjPropertySheet;

/// A reference "<:key:>" to a known item.
struct CsEmbeddedReference {
    int begin = 0; ///< Of "<:".
    int end = 0;   ///< Just behind ":>".
    int item = 0;
};

/// The one that the caret is in, or just in front of.
std::optional<CsEmbeddedReference> FindReferenceAt(const CaProm& items, const CString& text, int caret);

/// Working copies of the fields in the selected texts: one for each item, which holds its format.
class CsEmbeddedFields {
public:
    void Load(const CoText& text);
    /// Drops the fields that `source` does not name, and gives the text those that were edited.
    void Store(CoText& text, const CString& source) const;
    void WriteSample(CoText& sample) const { sample.Fields() = ClField(m_fields); }

    /// Opens "Vložené pole" for that item's field, or for a new one. Gives the item that the user confirmed.
    std::optional<int> Edit(CObjPropertySheet& owner, int item);

private:
    ClField m_fields;
    std::set<int> m_editedItems;
};

} // namespace kavina
