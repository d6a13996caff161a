#pragma once

#include "kavina/report_data.h"

#include <optional>
#include <vector>

namespace kavina {

/// Which stored query stands for which of a layout's tables in this run.
class CsQueryMap {
public:
    enum class Direction { ToTableNames, ToQueryNames };

    /// Becomes a copy of the host's map, plus those pairs of `extra` whose keys it lacks. The host's map
    /// must outlive this one: names made here are entered there too.
    void SetHostMap(CMapStringToString& hostMap, const CMapStringToString* extra = nullptr);

    bool IsEmpty() const { return m_pairs.empty(); }
    std::optional<CString> LookupNoCase(const CString& tableName) const;

    /// The table's own name when it is not mapped.
    CString GetQueryName(const CString& tableName) const;

    /// Maps the table to "name_" and 32 random hexadecimal digits. Empty when it is mapped already.
    CString AddUniqueQueryName(const CString& tableName);

    /// Whether the table's query name is of the kind that AddUniqueQueryName makes.
    bool HasUniqueQueryName(const CString& tableName) const;

    /// The pairs that no lookup and no replacement has used since `ForgetUse`, but for those that
    /// AddUniqueQueryName made.
    std::vector<std::pair<CString, CString>> ListUnusedPairs() const;
    void ForgetUse() { m_used.clear(); }

    /// Replaces whole words, ignoring case.
    CString ReplaceNames(const CString& text, Direction direction) const;

    /// The text form is "table,query,table,query". Loading adds; an odd number of items adds nothing.
    CString GetAsString() const;
    void LoadFromText(const CString& text);

private:
    void NoteUse(const CString& table) const;

    CMapStringToString m_pairs;
    CMapStringToString* m_hostMap = nullptr;
    /// The tables of the pairs used; reading names through the map is no change to it.
    mutable std::vector<CString> m_used;
};

} // namespace kavina
