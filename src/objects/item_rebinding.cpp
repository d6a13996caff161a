/*
 * Translates item references, held as an index or as a key within a text, by passing each key
 * through the table of renamed keys, and applies this to an object and its nested parts.
 */
#include "objects/item_rebinding.h"

#include "objects/object.h"
#include "objects/persistence.h"

namespace kavina {

// The result refers to the argument or into the map, so a temporary argument must outlive its use;
// both callers finish within one expression.
const CString& CsItemRebinding::NewKeyOf(const CString& key) const {
    const auto renamed = m_newKeys.find(key);
    return renamed == m_newKeys.end() ? key : renamed->second;
}

int CsItemRebinding::RebindItem(int item) const {
    return m_to.GetPromIndex(NewKeyOf(GetItemKey(m_from, item)));
}

// In one pass, because one formula's new key may be another's old one.
CString CsItemRebinding::RebindText(const CString& text) const {
    constexpr std::string_view kOpening = "<:";
    constexpr std::string_view kClosing = ":>";
    std::string rebound;
    std::string_view rest = text.View();
    for (std::size_t end = 0; (end = rest.find(kClosing)) != rest.npos;) {
        const std::string_view before = rest.substr(0, end);
        // The nearest opening counts: with x renamed to y, "a<:b<:x:>" becomes "a<:b<:y:>".
        const std::size_t opening = before.rfind(kOpening);
        const std::size_t key = opening == before.npos ? end : opening + kOpening.size();
        rebound += before.substr(0, key);
        rebound += NewKeyOf(CString(before.substr(key))).View();
        rebound += kClosing;
        rest.remove_prefix(end + kClosing.size());
    }
    return rebound.append(rest);
}

void CsItemRebinding::MoveObject(CoObj& object) const {
    object.MoveToDocument(m_to);
    object.TakeNewIds();
    RebindWithParts(object);
}

void CsItemRebinding::RebindWithParts(CoObj& object) const {
    object.ForEachChild([this](CoObj& part) { RebindWithParts(part); });
    object.RebindItems(*this);
}

} // namespace kavina
