#pragma once

#include "kavina/cstring.h"

#include <map>
#include <optional>

namespace kavina {

/// Names that a layout uses but the database lacks, each with the name that stands in for it.
/// Case matters, and the first pair of a name holds.
class CaPrevod {
public:
    void Add(const CString& name, const CString& replacement) { m_pairs.emplace(name, replacement); }
    void Clear() { m_pairs.clear(); }

    std::optional<CString> Lookup(const CString& name) const {
        const auto pair = m_pairs.find(name);
        return pair == m_pairs.end() ? std::nullopt : std::optional(pair->second);
    }

private:
    std::map<CString, CString> m_pairs;
};

} // namespace kavina
