// The designer's clipboard data as pasting reads it into a layout. What is read, copied again, must read
// back to the same bytes.

#include "engine/document.h"
#include "engine/files/clipboard_objects.h"
#include "kavina/error.h"
#include "toolkit/error_processor.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::string CopyAgain(const std::string& bytes) {
    kavina::CRpDoc document(kavina::DocumentUse::NoData);
    kavina::ClObj objects = kavina::ReadClipboardObjects(bytes, document);
    return kavina::StoreClipboardObjects(document, objects.GetPointers());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kavina::UseBackgroundErrorProcessor(); // Quiet, as the messages would be many.
    std::string copied;
    try {
        copied = CopyAgain({reinterpret_cast<const char*>(data), size});
    } catch (const kavina::CsException&) {
        return 0; // The designer reports it, and nothing has changed.
    }
    if (CopyAgain(copied) != copied)
        std::abort();
    return 0;
}
