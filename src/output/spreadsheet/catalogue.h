#pragma once

#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace kavina {

/// Gives each distinct value the number of its first appearance.
template <typename T>
class CsCatalogue {
public:
    int GetCount() const { return static_cast<int>(m_values.size()); }
    const T& operator[](int index) const { return *m_values[index]; }

    /// Nothing for a new value once there are `limit`.
    std::optional<int> Enter(const T& value, int limit = std::numeric_limits<int>::max()) {
        if (const auto found = m_indexes.find(value); found != m_indexes.end())
            return found->second;
        if (GetCount() >= limit)
            return std::nullopt;
        m_values.push_back(&m_indexes.emplace(value, GetCount()).first->first);
        return GetCount() - 1;
    }

private:
    std::map<T, int> m_indexes;
    std::vector<const T*> m_values;
};

} // namespace kavina
