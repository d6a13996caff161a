// The summary stream of a layout file as opening reads it, shown as the summary sheet shows it, and written
// again: what is written must read back the same.

#include "engine/summary/summary_info.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kavina::CSummInfo;
    CSummInfo summary;
    if (!summary.ReadFromStream({reinterpret_cast<const char*>(data), size}))
        return 0;
    for (const kavina::CString& text :
         {summary.GetTitle(), summary.GetAuthor(), summary.GetHistory(), summary.GetCreateDate(),
          summary.GetLastPrintDate(), summary.GetLastSaveDate(), summary.GetEditTime(), summary.GetNumPages(),
          summary.GetNumWords(), summary.GetNumChars(), summary.GetRevNumber(), summary.GetAppName()})
        (void)text.ToUtf8();
    (void)summary.GetSecurity();

    const std::string written = summary.WriteToStream();
    CSummInfo again;
    if (!again.ReadFromStream(written) || again.WriteToStream() != written)
        std::abort();
    return 0;
}
