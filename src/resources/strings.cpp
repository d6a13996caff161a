#include "resources/strings.h"

#include "resources/string_table.h"

#include <unordered_map>

namespace kavina {

const CString& LoadResString(StringId id) {
    static const CString kUnknown;
    static const auto kTexts = [] {
        std::unordered_map<StringId, CString> texts;
        for (const StringTableRow& row : GetStringTable())
            texts.emplace(row.id, row.text);
        return texts;
    }();
    const auto found = kTexts.find(id);
    return found == kTexts.end() ? kUnknown : found->second;
}

CString LoadResSubString(StringId id, int index, char separator) {
    const CString& text = LoadResString(id);
    int first = 0;
    for (int field = 0; field < index; ++field) {
        first = text.Find(separator, first) + 1;
        if (first == 0)
            return {};
    }
    const int end = text.Find(separator, first);
    return end < 0 ? text.Mid(first) : text.Mid(first, end - first);
}

} // namespace kavina
