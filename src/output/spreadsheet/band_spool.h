#pragma once

#include "output/spreadsheet/content.h"
#include "platform/system/file.h"
#include "platform/system/temporary.h"

#include <optional>
#include <string>

namespace kavina {

/// The bands of pages read once, kept for a second look in the order they came. They wait in memory while
/// they are few, and in a temporary file past that. Throws CsFileException for what the file refuses.
class CsBandSpool {
public:
    void AddPage(const std::vector<SheetBand>& bands);

    /// The next page's bands, once the pages are all added. Throws CsFileException past the last.
    std::vector<SheetBand> NextPage();

private:
    struct CsSpoolFile {
        CsSpoolFile();
        CsTempPath path;
        CString name;
        CsFile file;
    };

    void Flush();

    std::string m_block;
    std::size_t m_read = 0;
    std::optional<CsSpoolFile> m_spool;
    bool m_reading = false;
};

} // namespace kavina
