#pragma once

#include "kavina/cstring.h"

#include <unordered_map>

namespace kavina {

class CoObj;
class IObjectDocument;

/// Translates references to one document's items into references to another's. An item is matched by its
/// key, unless it was renamed. Both documents must outlive this.
class CsItemRebinding {
public:
    CsItemRebinding(const IObjectDocument& from, IObjectDocument& to) : m_from(from), m_to(to) {}

    void Rename(const CString& key, const CString& newKey) { m_newKeys[key] = newKey; }

    int RebindItem(int item) const;
    /// For the references "<:key:>" in a text or a formula.
    [[nodiscard]] CString RebindText(const CString& text) const;

    /// Gives an object and all its parts to the second document, with new IDs.
    void MoveObject(CoObj& object) const;

private:
    const CString& NewKeyOf(const CString& key) const;
    void RebindWithParts(CoObj& object) const;

    const IObjectDocument& m_from;
    IObjectDocument& m_to;
    std::unordered_map<CString, CString> m_newKeys;
};

} // namespace kavina
