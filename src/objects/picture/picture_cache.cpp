#include "objects/picture/picture_cache.h"

#include "toolkit/graphics/picture_limits.h"

#include <algorithm>

namespace kavina {

namespace {

// Tiny and broken pictures count too, so that their number has a limit.
std::int64_t CostOf(const CsGdiplusImage& image) {
    constexpr std::int64_t kLeastCost = 4096;
    return std::max(kLeastCost, std::int64_t{image.GetWidth()} * image.GetHeight());
}

} // namespace

CsGdiplusImage CsPictureCache::Load(const CString& path) {
    // A record might name a pipe or a device, whose reading never ends.
    const std::optional<CFileStatus> file = GetFileStatus(path);
    if (!file || !file->isPlainFile)
        return {};

    if (const auto known = m_byPath.find(path); known != m_byPath.end()) {
        const Entries::iterator entry = known->second;
        if (entry->fileSize == file->size && entry->lastWrite == file->times.lastWrite) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return entry->image;
        }
        Forget(entry);
    }

    CsGdiplusImage image;
    image.LoadFromFile(path);
    // The next run has a budget of its own.
    if (IsPastReportBudget(image.GetLoadError()))
        return image;
    m_entries.push_front({path, file->size, file->times.lastWrite, image});
    m_byPath.emplace(path, m_entries.begin());
    m_pixels += CostOf(image);
    while (m_pixels > m_maxPixels && m_entries.size() > 1)
        Forget(std::prev(m_entries.end()));
    return image;
}

void CsPictureCache::Forget(Entries::iterator entry) {
    m_pixels -= CostOf(entry->image);
    m_byPath.erase(entry->path);
    m_entries.erase(entry);
}

} // namespace kavina
