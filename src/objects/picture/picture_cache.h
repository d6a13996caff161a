#pragma once

#include "kavina/image.h"
#include "platform/system/file_status.h"

#include <list>
#include <unordered_map>

namespace kavina {

/// The picture files that a document has decoded, so that the copies on all its pages share one set of
/// pixels. A file that has changed is read again, and the pictures unused for longest make room for new ones.
class CsPictureCache {
public:
    static constexpr std::int64_t kDefaultMaxPixels = 32'000'000;

    /// The picture used last is kept whatever its size.
    explicit CsPictureCache(std::int64_t maxPixels = kDefaultMaxPixels) : m_maxPixels(maxPixels) {}
    CsPictureCache(const CsPictureCache&) = delete;
    CsPictureCache& operator=(const CsPictureCache&) = delete;

    /// Empty for a file that is missing or is no picture.
    CsGdiplusImage Load(const CString& path);

private:
    struct Entry {
        CString path;
        std::uint64_t fileSize;
        FileTime lastWrite;
        CsGdiplusImage image;
    };
    using Entries = std::list<Entry>;

    void Forget(Entries::iterator entry);

    std::int64_t m_maxPixels;
    std::int64_t m_pixels = 0;
    Entries m_entries; ///< Most recently used first.
    std::unordered_map<CString, Entries::iterator> m_byPath;
};

} // namespace kavina
