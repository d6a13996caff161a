#pragma once

#include "output/spreadsheet/content.h"
#include "platform/system/spool_file.h"

#include <string>

namespace kavina {

/// The bands of pages read once, kept for a second look in the order they came. Throws CsFileException for
/// what the temporary file refuses.
class CsBandSpool {
public:
    void AddPage(const std::vector<SheetBand>& bands);

    /// The next page's bands, once the pages are all added. Throws CsFileException past the last.
    std::vector<SheetBand> NextPage();

private:
    CsSpoolFile m_spool;
    std::uint64_t m_read = 0;
    std::string m_page;
};

} // namespace kavina
