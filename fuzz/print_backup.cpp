// A print backup as a host's run opens its file, and prints it again as PDF.

#include "support/report.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kavina::fuzz::OpenAndExport({reinterpret_cast<const char*>(data), size}, "fuzz.zkv");
    return 0;
}
