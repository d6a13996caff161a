// A text or HTML template as a host's run opens it, read and filled from the sample database. The same bytes
// go in as both kinds, since the name decides as much as the text does.

#include "support/report.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"fuzz.txt", "fuzz.htm"})
        kavina::fuzz::OpenAndExport({reinterpret_cast<const char*>(data), size}, name);
    return 0;
}
