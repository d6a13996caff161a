// A layout archive as a host's run opens its file: a compound file with the streams "Contents" and the
// summary, or a bare archive. A layout that loads is filled from the sample database and exported to PDF.

#include "support/report.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kavina::fuzz::OpenAndExport({reinterpret_cast<const char*>(data), size}, "fuzz.rkv");
    return 0;
}
