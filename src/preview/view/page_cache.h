#pragma once

#include <QImage>

#include <list>

namespace kavina {

/// The pictures of the pages that were last shown. The one unused for longest makes room for a new one.
class CsPageCache {
public:
    void SetCapacity(int pages);
    /// Null when it is not there.
    QImage Find(int page);
    void Insert(int page, QImage image);
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        int page;
        QImage image;
    };

    void Trim();

    int m_capacity = 0;
    std::list<Entry> m_entries; ///< Last used first.
};

} // namespace kavina
