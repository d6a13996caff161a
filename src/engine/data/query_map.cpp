#include "engine/data/query_map.h"

#include "platform/values/cp1250.h"
#include "toolkit/text/guid.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

bool IsWordByte(char byte) {
    return byte == '_' || cp1250::IsDigit(byte) || cp1250::IsLetter(byte);
}

CString ReplaceWord(const CString& text, const CString& word, const CString& replacement) {
    const CString upperText = text.Upper();
    const CString upperWord = word.Upper();
    CString result;
    int copied = 0;
    for (int start = upperText.Find(upperWord); start >= 0;
         start = upperText.Find(upperWord, std::max(start + 1, copied))) {
        const int end = start + word.GetLength();
        if (!IsWordByte(text[start - 1]) && !IsWordByte(text[end])) {
            result += text.Mid(copied, start - copied) + replacement;
            copied = end;
        }
    }
    return result + text.Mid(copied);
}

} // namespace

void CsQueryMap::SetHostMap(CMapStringToString& hostMap, const CMapStringToString* extra) {
    m_hostMap = &hostMap;
    m_pairs = hostMap;
    if (extra)
        m_pairs.insert(extra->begin(), extra->end());
}

std::optional<CString> CsQueryMap::LookupNoCase(const CString& tableName) const {
    for (const auto& [table, query] : m_pairs) {
        if (table.EqualsNoCase(tableName)) {
            NoteUse(table);
            return query;
        }
    }
    return std::nullopt;
}

void CsQueryMap::NoteUse(const CString& table) const {
    if (std::ranges::find(m_used, table) == m_used.end())
        m_used.push_back(table);
}

std::vector<std::pair<CString, CString>> CsQueryMap::ListUnusedPairs() const {
    std::vector<std::pair<CString, CString>> unused;
    for (const auto& [table, query] : m_pairs)
        if (std::ranges::find(m_used, table) == m_used.end() && !HasUniqueQueryName(table))
            unused.emplace_back(table, query);
    return unused;
}

CString CsQueryMap::GetQueryName(const CString& tableName) const {
    return LookupNoCase(tableName).value_or(tableName);
}

CString CsQueryMap::AddUniqueQueryName(const CString& tableName) {
    if (LookupNoCase(tableName))
        return {};
    CString name = tableName + '_' + NewGuidStringNoDashes();
    m_pairs[tableName] = name;
    if (m_hostMap)
        (*m_hostMap)[tableName] = name;
    return name;
}

bool CsQueryMap::HasUniqueQueryName(const CString& tableName) const {
    const CString name = GetQueryName(tableName);
    return CsText::StartsWithNoCase(name, tableName + '_') &&
           IsGuidString(name.Mid(tableName.GetLength() + 1));
}

CString CsQueryMap::ReplaceNames(const CString& text, Direction direction) const {
    CString result = text;
    for (const auto& [table, query] : m_pairs) {
        if (direction == Direction::ToTableNames) {
            result = ReplaceWord(result, query, table);
            continue;
        }
        const CString replaced = ReplaceWord(result, table, query);
        if (replaced != result)
            NoteUse(table);
        result = replaced;
    }
    return result;
}

CString CsQueryMap::GetAsString() const {
    CString text;
    for (const auto& [table, query] : m_pairs)
        text += table + ',' + query + ',';
    return text.TrimmedRight(",");
}

void CsQueryMap::LoadFromText(const CString& text) {
    const CsList<CString> items = CsText::Split(text, ",");
    if (items.GetSize() % 2 != 0)
        return;
    for (int index = 0; index < items.GetSize(); index += 2)
        m_pairs[items[index]] = items[index + 1];
}

} // namespace kavina
