/*
 * Finds "<:name:>" references in a text and rewrites them to the key of the item they name. A
 * caller can walk a text by passing the `end` of one reference as the next `start`.
 */
#include "formula/field_reference.h"

namespace kavina {

std::optional<FieldReference> ParseNextFieldRef(IFormulaContext& context, CString& text, int start) {
    constexpr int kBracketLength = 2;
    const int begin = text.Find("<:", start);
    if (begin < 0)
        return std::nullopt;
    const int nameBegin = begin + kBracketLength;
    const int nameEnd = text.Find(":>", nameBegin);
    if (nameEnd < 0)
        return std::nullopt;

    const CString name = text.Mid(nameBegin, nameEnd - nameBegin);
    const int item = context.GetPromIndex(name);
    const CString* key = context.FindPromKey(item);
    // An unresolved name stays in the text as written, so `end` follows from its own length.
    if (!key)
        return FieldReference{begin, nameEnd + kBracketLength, std::nullopt};
    if (*key != name) {
        text.Delete(nameBegin, name.GetLength());
        text.Insert(nameBegin, *key);
    }
    // With the key "Total" in place of "ab" at position 0, `end` is 2 + 5 + 2 = 9.
    return FieldReference{begin, nameBegin + key->GetLength() + kBracketLength, item};
}

CString MakeFieldReference(const CString& key) {
    return "<:" + key + ":>";
}

CString RenameReferences(CString text, const CString& key, const CString& newKey) {
    text.Replace(MakeFieldReference(key), MakeFieldReference(newKey));
    return text;
}

} // namespace kavina
