// A layout in XML as it arrives by e-mail, opened as a host's run opens it. A layout that loads is filled
// from the sample database and exported to PDF, and saved again.

#include "support/report.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kavina::fuzz::OpenAndExport({reinterpret_cast<const char*>(data), size}, "fuzz.xml");
    return 0;
}
