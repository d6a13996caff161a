/*
 * Keeps page pictures in a list ordered by use: Find and Insert put a page in front, and Trim
 * drops from the back what exceeds the capacity.
 */
#include "preview/view/page_cache.h"

namespace kavina {

void CsPageCache::SetCapacity(int pages) {
    m_capacity = pages;
    Trim();
}

QImage CsPageCache::Find(int page) {
    const auto found = std::ranges::find(m_entries, page, &Entry::page);
    if (found == m_entries.end())
        return {};
    // Splicing relinks the node without copying it, so `found` stays valid.
    m_entries.splice(m_entries.begin(), m_entries, found);
    return found->image;
}

void CsPageCache::Insert(int page, QImage image) {
    // Keeps a page from having two entries.
    m_entries.remove_if([page](const Entry& entry) { return entry.page == page; });
    m_entries.push_front({page, std::move(image)});
    Trim();
}

void CsPageCache::Trim() {
    while (std::ssize(m_entries) > m_capacity)
        m_entries.pop_back();
}

} // namespace kavina
